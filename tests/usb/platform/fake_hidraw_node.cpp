/*
 * Starts fake_hidraw_server in a child process and waits on a pipe for the one byte it writes once
 * mounted. Stop ends the child with SIGTERM, sends SIGKILL after five seconds, then unmounts the
 * mount point in case the server could not. Without FAKE_HIDRAW_SERVER, Start gives the reason
 * from Unavailable.
 */
#include "usb/platform/fake_hidraw_node.h"

#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstring>
#include <thread>
#include <utility>

#include <fcntl.h>
#include <poll.h>
#include <sys/mount.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

FakeHidrawNode::FakeHidrawNode(std::string mount_point) : mount_point_(std::move(mount_point)) {}

FakeHidrawNode::~FakeHidrawNode() { Stop(); }

std::string FakeHidrawNode::Unavailable() {
#ifndef FAKE_HIDRAW_SERVER
    return "built without fuse3: the fake hidraw server is missing";
#else
    if (geteuid() != 0) return "mounting the fake hidraw node needs root";
    if (access("/dev/fuse", R_OK | W_OK) != 0) return std::string("/dev/fuse is missing: ") + std::strerror(errno);
    return {};
#endif
}

std::string FakeHidrawNode::Start(std::vector<std::string> arguments) {
#ifndef FAKE_HIDRAW_SERVER
    (void)arguments;
    return Unavailable();
#else
    // server stays above zero while a child runs; Stop sets it back to -1.
    if (server > 0) return "the node is served already";
    int ready[2];
    if (pipe2(ready, O_CLOEXEC) != 0) return std::string("no pipe: ") + std::strerror(errno);
    // The server's arguments are its own path, the mount point and the pipe's write end, then the
    // fault arguments.
    arguments.insert(arguments.begin(), {FAKE_HIDRAW_SERVER, mount_point_, std::to_string(ready[1])});
    std::vector<char*> argv;
    for (std::string& argument : arguments) argv.push_back(argument.data());
    argv.push_back(nullptr);
    const pid_t parent = getpid();
    server = fork();
    if (server < 0) return std::string("no child process: ") + std::strerror(errno);
    if (server == 0) {
        // The child asks for SIGTERM when the parent dies. It then exits if the parent already
        // died before that request took effect.
        prctl(PR_SET_PDEATHSIG, SIGTERM);
        if (getppid() != parent) _exit(1);
        // Clears close-on-exec on the write end only, so the server keeps it while the read end
        // closes at exec.
        fcntl(ready[1], F_SETFD, 0);
        execv(argv[0], argv.data());
        _exit(127);
    }
    // With the parent's write end closed, a server that dies before mounting ends the wait at
    // once, because read then returns 0 instead of the byte. The wait itself lasts at most ten
    // seconds.
    close(ready[1]);
    pollfd wait_ready{ready[0], POLLIN, 0};
    char byte = 0;
    const bool mounted = poll(&wait_ready, 1, 10000) == 1 && read(ready[0], &byte, 1) == 1;
    close(ready[0]);
    if (!mounted) return "the fake hidraw node could not be mounted at " + mount_point_;
    return {};
#endif
}

void FakeHidrawNode::Stop() {
    if (server > 0) {
        kill(server, SIGTERM);
        int status = 0;
        const auto give_up = std::chrono::steady_clock::now() + std::chrono::seconds(5);
        while (waitpid(server, &status, WNOHANG) == 0) {
            if (std::chrono::steady_clock::now() > give_up) {
                kill(server, SIGKILL);
                waitpid(server, &status, 0);
                break;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        server = -1;
    }
    // Normally the server has unmounted already; these only matter when it could not.
    umount2(mount_point_.c_str(), MNT_FORCE);
    umount2(mount_point_.c_str(), 0);
}
