/* A stand-in for the crash-reporting library "libcrashlytics.so".
 *
 * It prints one line on standard output for every call that reaches it,
 * marking a call that does not carry the session handle it handed out.
 * Built in several variants, one folder each:
 *   CRASHLIB_FULL           all seven entry points
 *   CRASHLIB_NO_EMAIL       without external_api_set_user_email (the last
 *                           one the loader looks for)
 *   CRASHLIB_NO_INITIALIZE  without external_api_initialize (the first)
 *   CRASHLIB_NONE           none of them
 *   CRASHLIB_NULL_HANDLE    all seven, but initialisation fails
 */
#include <stdio.h>

#if !defined(CRASHLIB_NONE)

static int session;

static void report(const char* entry, const void* handle, const char* a, const char* b) {
    printf("%s%s", entry, handle == &session ? "" : " WRONG-HANDLE");
    if (a) printf(" [%s]", a);
    if (b) printf(" [%s]", b);
    printf("\n");
    fflush(stdout);
}

#if !defined(CRASHLIB_NO_INITIALIZE)
void* external_api_initialize(void) {
    report("initialize", &session, NULL, NULL);
#if defined(CRASHLIB_NULL_HANDLE)
    return NULL;
#else
    return &session;
#endif
}
#endif

void external_api_set(void* handle, const char* key, const char* value) {
    report("set", handle, key, value);
}

void external_api_log(void* handle, const char* message) {
    report("log", handle, message, NULL);
}

void external_api_dispose(void* handle) {
    report("dispose", handle, NULL, NULL);
}

void external_api_set_user_identifier(void* handle, const char* identifier) {
    report("set_user_identifier", handle, identifier, NULL);
}

void external_api_set_user_name(void* handle, const char* name) {
    report("set_user_name", handle, name, NULL);
}

#if !defined(CRASHLIB_NO_EMAIL)
void external_api_set_user_email(void* handle, const char* email) {
    report("set_user_email", handle, email, NULL);
}
#endif

#else
/* Keeps the translation unit non-empty. */
int crashlib_has_no_entry_points;
#endif
