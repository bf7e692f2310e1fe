// The link to the crash-reporting NDK library "libcrashlytics.so".
//
// The first getInstance() asks the engine thread to open the library and
// resolve its seven entry points; from that pass on, custom keys, log lines
// and the user's identity are forwarded to it. Until then, and for good when
// the library, an entry point or its session handle is missing, every
// operation does nothing. Empty texts are never passed on.
#pragma once

#include <memory>
#include <mutex>
#include <string>

class CrashlyticsSdk {
public:
    static constexpr const char* kLibraryName = "libcrashlytics.so";

    // The one instance, made on the first call from any thread; it lives
    // until the program exits, which disposes of the library's session.
    static CrashlyticsSdk& getInstance();

    virtual ~CrashlyticsSdk();

    CrashlyticsSdk(const CrashlyticsSdk&) = delete;
    CrashlyticsSdk& operator=(const CrashlyticsSdk&) = delete;

    // Identifier, name and e-mail, in that order, each only when not empty.
    void registerUser(const std::string& identifier, const std::string& name,
                      const std::string& email);
    // Only when neither key nor value is empty.
    void set(const std::string& key, const std::string& value);
    // Only when the message is not empty.
    void log(const std::string& message);

private:
    CrashlyticsSdk();
    static void createCrashlyticsInstance();

    static std::unique_ptr<CrashlyticsSdk> m_instance;
    static std::once_flag m_onceFlag;
};
