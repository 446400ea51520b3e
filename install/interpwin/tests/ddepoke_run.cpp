// ddepoke in a child process; the parent keeps dispatching its messages so
// that its server answers, until the child has ended.
#include "ddepoke_run.h"

#include "run_program.h"

#include <windows.h>

#include <sys/wait.h>
#include <unistd.h>

int RunDdepokeServing(const std::string& item, const std::string& data, uid_t uid) {
    const std::string program = w16test::built_program("ddepoke");
    const pid_t pid = ::fork();
    if (pid == 0) {
        if (uid != 0 && (::setgid(uid) != 0 || ::setuid(uid) != 0))
            ::_exit(99);
        ::execl(program.c_str(), "ddepoke", "KavInterfaceServer", "KavInterfaceTopic", item.c_str(), data.c_str(),
                static_cast<char*>(nullptr));
        ::_exit(98);
    }
    int status = 0;
    while (::waitpid(pid, &status, WNOHANG) == 0) {
        MSG msg;
        if (PeekMessage(&msg, 0, 0, 0, PM_REMOVE))
            DispatchMessage(&msg);
        else
            ::usleep(2000);
    }
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}
