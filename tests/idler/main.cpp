// Says "ready" and then does nothing. usage: idler [stubborn | untraceable | own BUS-NAME]

#include <QCoreApplication>
#include <QDBusConnection>

#include <csignal>
#include <cstdio>

#include <sys/prctl.h>
#include <sys/ptrace.h>
#include <unistd.h>

[[gnu::noinline]] void waitForSomethingToDo()
{
    for (;;)
        pause();
}

int main(int argc, char** argv)
{
    const QCoreApplication app(argc, argv);
    const QString mode = app.arguments().value(1);
    prctl(PR_SET_PDEATHSIG, SIGKILL);
    // Some kernels let only a process's ancestors attach to it.
    prctl(PR_SET_PTRACER, PR_SET_PTRACER_ANY);

    if (mode == "stubborn")
        signal(SIGTERM, SIG_IGN);
    // A process has one tracer at most.
    if (mode == "untraceable" && ptrace(PTRACE_TRACEME, 0, nullptr, nullptr) != 0)
        return 1;
    if (mode == "own" && !QDBusConnection::sessionBus().registerService(app.arguments().value(2)))
        return 1;
    puts("ready");
    fflush(stdout);
    waitForSomethingToDo();
}
