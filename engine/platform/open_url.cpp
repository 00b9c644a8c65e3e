/*
 * Accepts web addresses and hands them to the desktop's opener in a child process. openUrl checks
 * the address first, then goes through the installed launcher if there is one, else through
 * startOpener, which reaps finished children, spawns the new one and remembers its id. The
 * launcher and the list of ids are function-local statics used without a lock, so callers must not
 * reach them from several threads at once.
 */
#include "engine/platform/open_url.h"

#include <spawn.h>
#include <sys/wait.h>

#include <cstdio>
#include <cstring>

#include "engine/core/log.h"

extern char** environ;

namespace engine {
namespace {

// Process-wide on purpose: the program's own child processes.
ProcessLauncher& urlLauncher() {
    static ProcessLauncher launcher;
    return launcher;
}

// Openers started earlier, reaped once they are done so that none stays a zombie for long.
std::vector<int>& openers() {
    static std::vector<int> children;
    return children;
}

void reapFinishedOpeners() {
    auto& children = openers();
    // With WNOHANG, waitpid gives 0 while the child still runs, and only then is the id kept. A
    // reaped child gives its id and an unknown one -1; both leave the list, since the system may
    // reuse the number.
    std::erase_if(children, [](int pid) { return ::waitpid(pid, nullptr, WNOHANG) != 0; });
}

bool startOpener(const std::vector<std::string>& argv, std::string& error) {
    reapFinishedOpeners();
    const int pid = spawnProcess(argv, error);
    if (pid < 0) return false;
    openers().push_back(pid);
    return true;
}

bool startsWithNoCase(std::string_view text, std::string_view prefix) {
    if (text.size() < prefix.size()) return false;
    for (size_t i = 0; i < prefix.size(); ++i) {
        const char c = text[i] >= 'A' && text[i] <= 'Z' ? char(text[i] - 'A' + 'a') : text[i];
        if (c != prefix[i]) return false;
    }
    return true;
}

// Keeps a refused address readable in one log line.
std::string printable(std::string_view url) {
    std::string out;
    // The cut counts bytes before escaping, so 200 control characters still print as 800.
    for (char c : url.substr(0, 200)) {
        const auto u = static_cast<unsigned char>(c);
        if (u < 0x20 || u == 0x7f) {
            char escaped[8];
            std::snprintf(escaped, sizeof escaped, "\\x%02x", u);
            out += escaped;
        } else {
            out += c;
        }
    }
    if (url.size() > 200) out += "...";
    return out;
}

}  // namespace

bool isOpenableUrl(std::string_view url) {
    size_t rest = 0;
    if (startsWithNoCase(url, "http://"))
        rest = 7;
    else if (startsWithNoCase(url, "https://"))
        rest = 8;
    else
        return false;
    if (rest >= url.size() || url[rest] == '/' || url[rest] == '?' || url[rest] == '#')
        return false;  // no host
    for (char c : url) {
        const auto u = static_cast<unsigned char>(c);
        if (u < 0x20 || u == 0x7f) return false;
    }
    return true;
}

bool openUrl(std::string_view url) {
    if (!isOpenableUrl(url)) {
        log::warning("refused to open \"" + printable(url) +
                     "\": only http:// and https:// addresses are opened");
        return false;
    }
    const std::vector<std::string> argv = {"xdg-open", std::string(url)};
    std::string error;
    // True means only that the opener was started; its exit status is never looked at.
    const bool started = urlLauncher() ? urlLauncher()(argv, error) : startOpener(argv, error);
    if (!started) log::error("cannot open " + std::string(url) + ": " + error);
    return started;
}

int spawnProcess(const std::vector<std::string>& argv, std::string& error) {
    if (argv.empty()) {
        error = "no program to start";
        return -1;
    }
    std::vector<char*> args;
    // The pointers borrow from `argv`, and the list must end with a null pointer. The cast is
    // there because posix_spawnp takes non-const char pointers.
    for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
    args.push_back(nullptr);
    pid_t pid = -1;
    const int result = ::posix_spawnp(&pid, args[0], nullptr, nullptr, args.data(), environ);
    // posix_spawnp returns the error number itself, so strerror gets `result` and not errno.
    if (result != 0) {
        error = argv[0] + ": " + std::strerror(result);
        return -1;
    }
    return pid;
}

void setUrlLauncher(ProcessLauncher launcher) {
    urlLauncher() = std::move(launcher);
}

}  // namespace engine
