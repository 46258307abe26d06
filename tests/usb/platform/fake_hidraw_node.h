#pragma once
// FakeHidrawNode: a fake hidraw node "hidraw0" served with FUSE by fake_hidraw_server in a child
// process, for end-to-end tests of the real hidraw code (Linux, as root, with fuse3).

#include <string>
#include <vector>

#include <sys/types.h>

class FakeHidrawNode {
public:
    // mount_point is an empty folder that must exist; the node appears as mount_point/hidraw0.
    explicit FakeHidrawNode(std::string mount_point);
    ~FakeHidrawNode();
    FakeHidrawNode(const FakeHidrawNode&) = delete;
    FakeHidrawNode& operator=(const FakeHidrawNode&) = delete;

    // Why such a node cannot be served on this machine, or empty when it can.
    static std::string Unavailable();
    // Serves the node with the server's fault arguments ("no-reply 1", "vanish 1"); empty when
    // it is there, else why it could not be mounted.
    std::string Start(std::vector<std::string> arguments = {});
    // Ends the server and unmounts it: the node disappears. Nothing when it does not run.
    void Stop();

    const std::string& mount_point() const { return mount_point_; }

private:
    std::string mount_point_;
    pid_t server = -1;
};
