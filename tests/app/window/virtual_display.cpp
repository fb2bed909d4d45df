#include "tests/app/window/virtual_display.h"

#include <SDL.h>
#include <dlfcn.h>
#include <fcntl.h>
#include <link.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <string>

namespace test {
namespace {

pid_t server_pid = 0;

// The GL driver that a context loads is unloaded again when the last window closes; what it
// still holds then reads as leaked to the leak checker, which can no longer name the library.
// One throwaway context loads it, and every library loaded by then stays for the whole run.
void KeepGlDriverLoaded() {
    static bool kept = false;
    if (kept) return;
    kept = true;
    if (SDL_Window* window =
            SDL_CreateWindow("", 0, 0, 1, 1, SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN)) {
        if (SDL_GLContext context = SDL_GL_CreateContext(window)) {
            dl_iterate_phdr(
                [](dl_phdr_info* info, std::size_t, void*) {
                    if (info->dlpi_name && *info->dlpi_name)
                        dlopen(info->dlpi_name, RTLD_NOW | RTLD_NOLOAD | RTLD_NODELETE);
                    return 0;
                },
                nullptr);
            SDL_GL_DeleteContext(context);
        }
        SDL_DestroyWindow(window);
    }
}

bool DisplayAnswers() {
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) return false;
    KeepGlDriverLoaded();
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    return true;
}

// Starts Xvfb on a free display number; it writes the number to the pipe once it accepts
// clients. Without -noreset it restarts each time its last client leaves and refuses whoever
// connects meanwhile, so a test's window could miss it.
bool StartXvfb(std::string* reason) {
    int fds[2];
    if (pipe(fds) != 0) {
        *reason = "cannot make a pipe for Xvfb";
        return false;
    }
    const pid_t pid = fork();
    if (pid < 0) {
        *reason = "cannot fork for Xvfb";
        return false;
    }
    if (pid == 0) {
        close(fds[0]);
        const int devnull = open("/dev/null", O_WRONLY);
        if (devnull >= 0) {
            dup2(devnull, STDOUT_FILENO);
            dup2(devnull, STDERR_FILENO);
        }
        const std::string fd = std::to_string(fds[1]);
        execlp("Xvfb", "Xvfb", "-displayfd", fd.c_str(), "-screen", "0", "1280x1024x24",
               "-nolisten", "tcp", "-noreset", static_cast<char*>(nullptr));
        _exit(127);
    }
    close(fds[1]);
    std::string number;
    pollfd waiting{fds[0], POLLIN, 0};
    char c = 0;
    // Up to 10 s for the server to come up.
    while (poll(&waiting, 1, 10000) > 0 && read(fds[0], &c, 1) == 1 && c != '\n') number += c;
    close(fds[0]);
    if (number.empty()) {
        kill(pid, SIGTERM);
        waitpid(pid, nullptr, 0);
        *reason = "Xvfb could not be started (is the xvfb package installed?)";
        return false;
    }
    server_pid = pid;
    setenv("DISPLAY", (":" + number).c_str(), 1);
    std::atexit(&VirtualDisplay::Stop);
    return true;
}

}  // namespace

bool VirtualDisplay::Ensure(std::string* reason) {
    if (server_pid != 0 || (std::getenv("DISPLAY") && DisplayAnswers())) return true;
    if (!StartXvfb(reason)) return false;
    if (!DisplayAnswers()) {
        *reason = std::string("the display server does not answer: ") + SDL_GetError();
        return false;
    }
    return true;
}

void VirtualDisplay::Stop() {
    if (server_pid == 0) return;
    kill(server_pid, SIGTERM);
    waitpid(server_pid, nullptr, 0);
    server_pid = 0;
}

}  // namespace test
