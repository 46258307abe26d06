// A FUSE file system that plays one hidraw node, "hidraw0", with a simulated remote behind it,
// and shows the remote's memory as the read-only file "memory" and the count of writes it holds
// as the read-only file "held-writes".
//
//   fake_hidraw_server MOUNT_POINT READY_FD [no-reply|vanish|no-take REPORT_INDEX]
//
// no-take: the write of that report is never taken; it is held, as a kernel holds a write to a
// remote that takes no report, until the server stops or kHeldWriteMs have passed (then it
// fails with ETIMEDOUT, as the kernel's USB time-out would, only later).
// Writes one byte to READY_FD once mounted, then serves until SIGTERM or the parent's death.
#define FUSE_USE_VERSION 35

#include <fuse_lowlevel.h>

#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <deque>
#include <map>
#include <string>
#include <vector>

#include <poll.h>
#include <sys/prctl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "doubles/simulated_remote.h"

namespace {

constexpr fuse_ino_t kRootIno = FUSE_ROOT_ID;
constexpr fuse_ino_t kNodeIno = 2;
constexpr fuse_ino_t kMemoryIno = 3;
constexpr fuse_ino_t kHeldWritesIno = 4;
constexpr std::size_t kMostQueuedReports = 63;  // the kernel's queue per open file
// Far beyond any bound of the program: a client that waits this long has no bound of its own,
// and fails its test instead of hanging it.
constexpr int kHeldWriteMs = 30000;

using Clock = std::chrono::steady_clock;

struct HeldWrite {
    fuse_req_t req;
    Clock::time_point until;
};

struct OpenNode {
    std::deque<usb_qvl::SimulatedRemote::Reply> queue;
    fuse_req_t pending_read = nullptr;
    std::size_t pending_size = 0;
    fuse_pollhandle* poll_handle = nullptr;
};

struct Server {
    usb_qvl::SimulatedRemote remote;
    std::map<std::uint64_t, OpenNode> nodes;
    std::uint64_t next_fh = 1;
    bool unplugged = false;
    bool hold_write = false;  // no-take: the write of report hold_write_at is held
    std::size_t hold_write_at = 0;
    std::size_t writes = 0;
    std::vector<HeldWrite> held_writes;
};

Server& ServerOf(fuse_req_t req) { return *static_cast<Server*>(fuse_req_userdata(req)); }

void Notify(OpenNode& node) {
    if (node.poll_handle == nullptr) return;
    fuse_lowlevel_notify_poll(node.poll_handle);
    fuse_pollhandle_destroy(node.poll_handle);
    node.poll_handle = nullptr;
}

void ReplyReport(fuse_req_t req, const usb_qvl::SimulatedRemote::Reply& reply, std::size_t size) {
    fuse_reply_buf(req, reinterpret_cast<const char*>(reply.bytes.data()), std::min(size, reply.size));
}

// Ends the held writes whose time has come (all of them when forced) with error.
void EndHeldWrites(Server& server, int error, bool forced) {
    const Clock::time_point now = Clock::now();
    auto kept = server.held_writes.begin();
    for (HeldWrite& held : server.held_writes) {
        if (forced || now >= held.until) fuse_reply_err(held.req, error);
        else *kept++ = held;
    }
    server.held_writes.erase(kept, server.held_writes.end());
}

std::string HeldWritesText(const Server& server) { return std::to_string(server.held_writes.size()) + "\n"; }

void Unplug(Server& server) {
    server.unplugged = true;
    EndHeldWrites(server, ENODEV, true);
    for (auto& [fh, node] : server.nodes) {
        if (node.pending_read != nullptr) {
            fuse_reply_err(node.pending_read, EIO);
            node.pending_read = nullptr;
        }
        Notify(node);
    }
}

// A node still open when the server stops (the test ends before the client closed it) holds
// its poll handle and maybe a read: give both back so the process ends owning nothing.
void DropOpenNodes(Server& server) {
    EndHeldWrites(server, EIO, true);
    for (auto& [fh, node] : server.nodes) {
        if (node.pending_read != nullptr) fuse_reply_err(node.pending_read, EIO);
        if (node.poll_handle != nullptr) fuse_pollhandle_destroy(node.poll_handle);
    }
    server.nodes.clear();
}

bool FillAttr(fuse_ino_t ino, const Server& server, struct stat& attr) {
    attr = {};
    attr.st_ino = ino;
    attr.st_uid = getuid();
    attr.st_gid = getgid();
    switch (ino) {
        case kRootIno: attr.st_mode = S_IFDIR | 0755; attr.st_nlink = 2; return true;
        case kNodeIno: attr.st_mode = S_IFREG | 0666; attr.st_nlink = 1; return !server.unplugged;
        case kMemoryIno:
            attr.st_mode = S_IFREG | 0444;
            attr.st_nlink = 1;
            attr.st_size = static_cast<off_t>(server.remote.memory.size());
            return true;
        case kHeldWritesIno:
            attr.st_mode = S_IFREG | 0444;
            attr.st_nlink = 1;
            attr.st_size = static_cast<off_t>(HeldWritesText(server).size());
            return true;
    }
    return false;
}

void Lookup(fuse_req_t req, fuse_ino_t parent, const char* name) {
    Server& server = ServerOf(req);
    fuse_entry_param entry{};
    const fuse_ino_t ino = std::strcmp(name, "hidraw0") == 0       ? kNodeIno
                           : std::strcmp(name, "memory") == 0      ? kMemoryIno
                           : std::strcmp(name, "held-writes") == 0 ? kHeldWritesIno
                                                                   : 0;
    if (parent != kRootIno || ino == 0 || !FillAttr(ino, server, entry.attr)) {
        fuse_reply_err(req, ENOENT);
        return;
    }
    entry.ino = ino;
    fuse_reply_entry(req, &entry);
}

void GetAttr(fuse_req_t req, fuse_ino_t ino, fuse_file_info*) {
    struct stat attr;
    if (!FillAttr(ino, ServerOf(req), attr)) {
        fuse_reply_err(req, ENOENT);
        return;
    }
    fuse_reply_attr(req, &attr, 0.0);
}

void Open(fuse_req_t req, fuse_ino_t ino, fuse_file_info* fi) {
    Server& server = ServerOf(req);
    fi->direct_io = 1;
    fi->keep_cache = 0;
    if (ino == kMemoryIno || ino == kHeldWritesIno) {
        fi->fh = 0;
        fuse_reply_open(req, fi);
        return;
    }
    if (ino != kNodeIno) {
        fuse_reply_err(req, EISDIR);
        return;
    }
    if (server.unplugged) {
        fuse_reply_err(req, ENODEV);
        return;
    }
    fi->nonseekable = 1;
    fi->fh = server.next_fh++;
    server.nodes[fi->fh];
    fuse_reply_open(req, fi);
}

void Release(fuse_req_t req, fuse_ino_t, fuse_file_info* fi) {
    Server& server = ServerOf(req);
    const auto found = server.nodes.find(fi->fh);
    if (found != server.nodes.end()) {
        if (found->second.pending_read != nullptr) fuse_reply_err(found->second.pending_read, EIO);
        if (found->second.poll_handle != nullptr) fuse_pollhandle_destroy(found->second.poll_handle);
        server.nodes.erase(found);
    }
    fuse_reply_err(req, 0);
}

void InterruptRead(fuse_req_t req, void* data) {
    OpenNode& node = *static_cast<OpenNode*>(data);
    if (node.pending_read != req) return;
    node.pending_read = nullptr;
    fuse_reply_err(req, EINTR);
}

void Read(fuse_req_t req, fuse_ino_t ino, std::size_t size, off_t off, fuse_file_info* fi) {
    Server& server = ServerOf(req);
    if (ino == kMemoryIno) {
        const auto& memory = server.remote.memory;
        const std::size_t start = std::min<std::size_t>(static_cast<std::size_t>(off), memory.size());
        fuse_reply_buf(req, reinterpret_cast<const char*>(memory.data()) + start, std::min(size, memory.size() - start));
        return;
    }
    if (ino == kHeldWritesIno) {
        const std::string text = HeldWritesText(server);
        const std::size_t start = std::min<std::size_t>(static_cast<std::size_t>(off), text.size());
        fuse_reply_buf(req, text.data() + start, std::min(size, text.size() - start));
        return;
    }
    const auto found = server.nodes.find(fi->fh);
    if (found == server.nodes.end()) {
        fuse_reply_err(req, EBADF);
        return;
    }
    OpenNode& node = found->second;
    if (server.unplugged) {
        fuse_reply_err(req, EIO);
        return;
    }
    if (!node.queue.empty()) {
        ReplyReport(req, node.queue.front(), size);
        node.queue.pop_front();
        return;
    }
    if (node.pending_read != nullptr) {
        fuse_reply_err(req, EBUSY);
        return;
    }
    // Answered by the next queued report, by an unplug or by a signal to the reader.
    node.pending_read = req;
    node.pending_size = size;
    fuse_req_interrupt_func(req, InterruptRead, &node);
}

void Write(fuse_req_t req, fuse_ino_t ino, const char* buf, std::size_t size, off_t, fuse_file_info*) {
    Server& server = ServerOf(req);
    if (ino != kNodeIno) {
        fuse_reply_err(req, EBADF);
        return;
    }
    if (server.unplugged) {
        fuse_reply_err(req, ENODEV);
        return;
    }
    if (size < 2) {
        fuse_reply_err(req, EINVAL);
        return;
    }
    if (server.hold_write && server.writes++ == server.hold_write_at) {
        server.held_writes.push_back({req, Clock::now() + std::chrono::milliseconds(kHeldWriteMs)});
        return;
    }
    // Byte 0 is the report ID of a device without numbered reports.
    usb_qvl::Report64 report{};
    std::memcpy(report.data(), buf + 1, std::min(size - 1, report.size()));
    fuse_reply_write(req, size);

    usb_qvl::SimulatedRemote::Reply reply;
    const bool answered = server.remote.Receive(report, reply);
    if (!server.remote.present) {
        Unplug(server);
        return;
    }
    if (!answered) return;
    for (auto& [fh, node] : server.nodes) {
        if (node.pending_read != nullptr) {
            ReplyReport(node.pending_read, reply, node.pending_size);
            node.pending_read = nullptr;
        } else if (node.queue.size() < kMostQueuedReports) {
            node.queue.push_back(reply);
        }
        Notify(node);
    }
}

void Poll(fuse_req_t req, fuse_ino_t ino, fuse_file_info* fi, fuse_pollhandle* ph) {
    Server& server = ServerOf(req);
    const auto found = server.nodes.find(fi->fh);
    if (ino != kNodeIno || found == server.nodes.end()) {
        if (ph != nullptr) fuse_pollhandle_destroy(ph);
        fuse_reply_poll(req, POLLIN | POLLOUT);
        return;
    }
    OpenNode& node = found->second;
    if (ph != nullptr) {
        if (node.poll_handle != nullptr) fuse_pollhandle_destroy(node.poll_handle);
        node.poll_handle = ph;
    }
    unsigned revents = POLLOUT;
    if (server.unplugged) revents |= POLLERR | POLLHUP;
    if (!node.queue.empty()) revents |= POLLIN | POLLRDNORM;
    fuse_reply_poll(req, revents);
}

// The session's loop, which also ends held writes whose time has come.
bool Serve(fuse_session* session, Server& server) {
    fuse_buf buffer{};
    int received = 0;
    while (!fuse_session_exited(session)) {
        EndHeldWrites(server, ETIMEDOUT, false);
        // Short waits, so that held writes end near their time and a stop is seen soon.
        pollfd request{fuse_session_fd(session), POLLIN, 0};
        const int ready = poll(&request, 1, server.held_writes.empty() ? 1000 : 100);
        if (ready < 0 && errno != EINTR) break;
        if (ready <= 0) continue;
        received = fuse_session_receive_buf(session, &buffer);
        if (received == -EINTR) continue;
        if (received <= 0) break;
        fuse_session_process_buf(session, &buffer);
    }
    std::free(buffer.mem);
    fuse_session_reset(session);
    return received >= 0;
}

}  // namespace

int main(int argc, char** argv) {
    // Nothing may stay mounted when the test process dies.
    prctl(PR_SET_PDEATHSIG, SIGTERM);
    if (argc != 3 && argc != 5) return 2;
    const char* mount_point = argv[1];
    const int ready_fd = std::atoi(argv[2]);

    Server server;
    if (argc == 5) {
        const std::string fault = argv[3];
        const std::size_t at = std::strtoul(argv[4], nullptr, 10);
        if (fault == "no-take") {
            server.hold_write = true;
            server.hold_write_at = at;
        } else {
            server.remote.fault = fault == "vanish" ? usb_qvl::RemoteFault::kVanish : usb_qvl::RemoteFault::kNoReply;
            server.remote.fault_at = at;
        }
    }

    fuse_lowlevel_ops ops{};
    ops.lookup = Lookup;
    ops.getattr = GetAttr;
    ops.open = Open;
    ops.release = Release;
    ops.read = Read;
    ops.write = Write;
    ops.poll = Poll;

    char* fuse_argv[] = {argv[0], nullptr};
    fuse_args args = FUSE_ARGS_INIT(1, fuse_argv);
    fuse_session* session = fuse_session_new(&args, &ops, sizeof ops, &server);
    // The session may have grown args with options of its own.
    fuse_opt_free_args(&args);
    if (session == nullptr) return 3;
    int result = 4;
    if (fuse_set_signal_handlers(session) == 0) {
        if (fuse_session_mount(session, mount_point) == 0) {
            const char ready = 'R';
            if (write(ready_fd, &ready, 1) == 1) {
                close(ready_fd);
                result = Serve(session, server) ? 0 : 5;
            }
            DropOpenNodes(server);
            fuse_session_unmount(session);
        }
        fuse_remove_signal_handlers(session);
    }
    fuse_session_destroy(session);
    return result;
}
