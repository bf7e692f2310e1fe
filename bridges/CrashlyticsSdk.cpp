#include "bridges/CrashlyticsSdk.h"

#include <dlfcn.h>

#include "engine/Director.h"

namespace {

// The library's entry points; every text is zero-terminated and the session
// handle that external_api_initialize returned comes first.
using InitializeEntry = void* (*)();
using SetEntry = void (*)(void* handle, const char* key, const char* value);
using TextEntry = void (*)(void* handle, const char* text);
using DisposeEntry = void (*)(void* handle);

struct CrashReportContext;
using SetOperation = void (*)(CrashReportContext*, const char* key, const char* value);
using TextOperation = void (*)(CrashReportContext*, const char* text);

// The operations first, then the entries they forward to, the session handle
// and the entry that disposes of it.
struct CrashReportContext {
    SetOperation set;
    TextOperation log;
    TextOperation setUserIdentifier;
    TextOperation setUserName;
    TextOperation setUserEmail;
    SetEntry external_api_set;
    TextEntry external_api_log;
    TextEntry external_api_set_user_identifier;
    TextEntry external_api_set_user_name;
    TextEntry external_api_set_user_email;
    void* handle;
    DisposeEntry external_api_dispose;
};

void setOperation(CrashReportContext* c, const char* key, const char* value) {
    c->external_api_set(c->handle, key, value);
}
void logOperation(CrashReportContext* c, const char* message) {
    c->external_api_log(c->handle, message);
}
void setUserIdentifierOperation(CrashReportContext* c, const char* identifier) {
    c->external_api_set_user_identifier(c->handle, identifier);
}
void setUserNameOperation(CrashReportContext* c, const char* name) {
    c->external_api_set_user_name(c->handle, name);
}
void setUserEmailOperation(CrashReportContext* c, const char* email) {
    c->external_api_set_user_email(c->handle, email);
}

// The context, null until the loader has succeeded. Written on the engine
// thread and used on the callers' threads, so every access holds the mutex
// (the library's calls are serialised by it as well).
std::mutex ctxMutex;
CrashReportContext* ctx = nullptr;

template <class Entry>
bool resolve(void* library, const char* name, Entry& entry) {
    void* symbol = dlsym(library, name);
    entry = reinterpret_cast<Entry>(symbol);
    return symbol != nullptr;
}

// Runs on the engine thread. On any failure ctx stays null and the library,
// if it opened, stays open.
void loadCrashReporter() {
    void* library = dlopen(CrashlyticsSdk::kLibraryName, RTLD_LAZY);
    if (library == nullptr) return;
    InitializeEntry initialize = nullptr;
    CrashReportContext c{};
    if (!resolve(library, "external_api_initialize", initialize) ||
        !resolve(library, "external_api_set", c.external_api_set) ||
        !resolve(library, "external_api_log", c.external_api_log) ||
        !resolve(library, "external_api_dispose", c.external_api_dispose) ||
        !resolve(library, "external_api_set_user_identifier", c.external_api_set_user_identifier) ||
        !resolve(library, "external_api_set_user_name", c.external_api_set_user_name) ||
        !resolve(library, "external_api_set_user_email", c.external_api_set_user_email)) {
        return;
    }
    c.handle = initialize();
    if (c.handle == nullptr) return;
    c.set = setOperation;
    c.log = logOperation;
    c.setUserIdentifier = setUserIdentifierOperation;
    c.setUserName = setUserNameOperation;
    c.setUserEmail = setUserEmailOperation;
    std::lock_guard<std::mutex> lock(ctxMutex);
    ctx = new CrashReportContext(c);
}

}  // namespace

std::unique_ptr<CrashlyticsSdk> CrashlyticsSdk::m_instance;
std::once_flag CrashlyticsSdk::m_onceFlag;

CrashlyticsSdk& CrashlyticsSdk::getInstance() {
    std::call_once(m_onceFlag, createCrashlyticsInstance);
    return *m_instance;
}

void CrashlyticsSdk::createCrashlyticsInstance() {
    m_instance.reset(new CrashlyticsSdk());
}

CrashlyticsSdk::CrashlyticsSdk() {
    engine::Director::instance().getScheduler().runOnEngineThread(loadCrashReporter);
}

CrashlyticsSdk::~CrashlyticsSdk() {
    std::lock_guard<std::mutex> lock(ctxMutex);
    if (ctx == nullptr) return;
    ctx->external_api_dispose(ctx->handle);
    delete ctx;
    ctx = nullptr;
}

void CrashlyticsSdk::registerUser(const std::string& identifier, const std::string& name,
                                  const std::string& email) {
    std::lock_guard<std::mutex> lock(ctxMutex);
    if (ctx == nullptr) return;
    if (!identifier.empty()) ctx->setUserIdentifier(ctx, identifier.c_str());
    if (!name.empty()) ctx->setUserName(ctx, name.c_str());
    if (!email.empty()) ctx->setUserEmail(ctx, email.c_str());
}

void CrashlyticsSdk::set(const std::string& key, const std::string& value) {
    std::lock_guard<std::mutex> lock(ctxMutex);
    if (ctx != nullptr && !key.empty() && !value.empty()) ctx->set(ctx, key.c_str(), value.c_str());
}

void CrashlyticsSdk::log(const std::string& message) {
    std::lock_guard<std::mutex> lock(ctxMutex);
    if (ctx != nullptr && !message.empty()) ctx->log(ctx, message.c_str());
}
