/*
 * Holds process-wide application state in one static struct and opens links by starting xdg-open
 * as a child process, unless an opener has been set to take its place. The getters and setters use
 * that state without a lock. Focus reports raise their event only on a change, pause reports on
 * each call.
 */
#include "engine/core/Application.h"

#include "engine/core/DataFolder.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"

#include <spawn.h>
#include <sys/wait.h>

#include <cerrno>
#include <cstring>
#include <vector>

extern char** environ;

namespace engine {
namespace {
struct AppState {
    PlatformKind kind = PlatformKind::LinuxPlayer;
    bool headless = true;
    bool focused = true;
    std::function<bool(const std::string&)> opener;
    std::vector<pid_t> children;
};
// Built on first use, so it is ready even when called during static initialisation.
AppState& appState() {
    static AppState s;
    return s;
}

// Collects browsers that have finished, so none linger as zombies.
void reapChildren() {
    auto& kids = appState().children;
    std::erase_if(kids, [](pid_t pid) {
        int status = 0;
        // With WNOHANG the result is 0 while the child still runs. Its pid means it has finished
        // and -1 that it cannot be waited for; both drop it from the list.
        return waitpid(pid, &status, WNOHANG) != 0;
    });
}

bool spawnXdgOpen(const std::string& url) {
    reapChildren();
    // The argument array needs writable char pointers, hence the local copies.
    std::string program = "xdg-open";
    std::string link = url;
    char* argv[] = {program.data(), link.data(), nullptr};
    pid_t pid = 0;
    const int rc = posix_spawnp(&pid, "xdg-open", nullptr, nullptr, argv, environ);
    // posix_spawnp returns the error number itself. Success means only that the process started,
    // not that the link opened.
    if (rc != 0) {
        log::warning(std::string("cannot start xdg-open: ") + std::strerror(rc));
        return false;
    }
    appState().children.push_back(pid);
    return true;
}
} // namespace

void Application::quit() {
    if (Engine* e = Engine::current()) {
        e->quit();
    }
}

bool Application::openUrl(const std::string& url) {
    // A link that looks like an option would be read as one by the opener.
    if (url.empty() || url.front() == '-' || url.find('\0') != std::string::npos) {
        log::warning("refusing to open link '" + url + "'");
        return false;
    }
    if (appState().opener) {
        return appState().opener(url);
    }
    return spawnXdgOpen(url);
}

void Application::setUrlOpener(std::function<bool(const std::string&)> opener) { appState().opener = std::move(opener); }
PlatformKind Application::platformKind() { return appState().kind; }
void Application::setPlatformKind(PlatformKind kind) { appState().kind = kind; }
bool Application::isMobilePlatform() {
    return appState().kind == PlatformKind::Android || appState().kind == PlatformKind::IPhonePlayer;
}
bool Application::isHeadless() { return appState().headless; }
void Application::setHeadless(bool headless) { appState().headless = headless; }
bool Application::isFocused() { return appState().focused; }
std::filesystem::path Application::persistentDataPath() { return app::persistentDataPath(); }
std::string Application::version() {
#ifdef BUMPBALL_VERSION
    return BUMPBALL_VERSION;
#else
    return "0.1.0";
#endif
}

void Application::reportFocus(bool focused) {
    if (appState().focused == focused) {
        return;
    }
    // Stored before the event is raised, so a handler that calls isFocused sees the new value.
    appState().focused = focused;
    focusChanged.raise(focused);
}

void Application::reportPause(bool paused) { pauseChanged.raise(paused); }

} // namespace engine
