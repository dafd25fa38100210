#include "platform/remote_messages.h"

#include <dirent.h>
#include <poll.h>
#include <signal.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/time.h>
#include <sys/un.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <utility>
#include <mutex>
#include <vector>

namespace plat {
namespace {

// Request: "NVMS", caption length (u32), caption bytes, message (u32), wParam (u64), lParam
// (i64). Reply: "NVMR", status (u32, 0 delivered, 1 no window of that caption), result (i64).
// All numbers little-endian.
constexpr char kRequestMagic[4] = {'N', 'V', 'M', 'S'};
constexpr char kReplyMagic[4] = {'N', 'V', 'M', 'R'};
constexpr uint32_t kMaxCaption = 4096;
constexpr unsigned kReceiveTimeoutMs = 1000;

struct Published {
  int fd = -1;
  std::string path;
};

std::mutex& publishedMutex() {
  static std::mutex m;
  return m;
}

std::map<HWND, Published>& published() {
  static std::map<HWND, Published> windows;
  return windows;
}

void putLE(std::string& out, uint64_t v, int bytes) {
  for (int i = 0; i < bytes; ++i) out.push_back(static_cast<char>((v >> (8 * i)) & 0xff));
}

uint64_t getLE(const unsigned char* p, int bytes) {
  uint64_t v = 0;
  for (int i = 0; i < bytes; ++i) v |= static_cast<uint64_t>(p[i]) << (8 * i);
  return v;
}

std::string captionHash(const std::string& caption) {
  uint64_t h = 14695981039346656037ull;  // FNV-1a
  for (unsigned char c : caption) h = (h ^ c) * 1099511628211ull;
  char text[17];
  std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(h));
  return text;
}

std::string folderPath() {
  const char* runtime = std::getenv("XDG_RUNTIME_DIR");
  if (runtime != nullptr && runtime[0] == '/') return std::string(runtime) + "/norvalis-messages";
  return "/tmp/norvalis-messages-" + std::to_string(::geteuid());
}

// The message folder, made when missing and wanted; empty when it is not safe to use.
std::string messageFolder(bool create) {
  std::string folder = folderPath();
  if (create) ::mkdir(folder.c_str(), 0700);
  struct stat st;
  if (::lstat(folder.c_str(), &st) != 0) return {};
  if (!S_ISDIR(st.st_mode) || st.st_uid != ::geteuid() || (st.st_mode & 077) != 0) return {};
  return folder;
}

bool socketAddress(const std::string& path, sockaddr_un& addr) {
  std::memset(&addr, 0, sizeof addr);
  addr.sun_family = AF_UNIX;
  if (path.size() >= sizeof addr.sun_path) return false;
  std::memcpy(addr.sun_path, path.data(), path.size());
  return true;
}

void setTimeouts(int fd, unsigned ms) {
  timeval tv{static_cast<time_t>(ms / 1000), static_cast<suseconds_t>((ms % 1000) * 1000)};
  ::setsockopt(fd, SOL_SOCKET, SO_RCVTIMEO, &tv, sizeof tv);
  ::setsockopt(fd, SOL_SOCKET, SO_SNDTIMEO, &tv, sizeof tv);
}

bool peerIsOwnUser(int fd) {
  ucred cred{};
  socklen_t len = sizeof cred;
  return ::getsockopt(fd, SOL_SOCKET, SO_PEERCRED, &cred, &len) == 0 && cred.uid == ::geteuid();
}

bool sendAll(int fd, const std::string& bytes) {
  for (size_t done = 0; done < bytes.size();) {
    ssize_t n = ::send(fd, bytes.data() + done, bytes.size() - done, MSG_NOSIGNAL);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    done += static_cast<size_t>(n);
  }
  return true;
}

bool receiveAll(int fd, void* data, size_t size) {
  auto* p = static_cast<char*>(data);
  for (size_t done = 0; done < size;) {
    ssize_t n = ::recv(fd, p + done, size - done, 0);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    done += static_cast<size_t>(n);
  }
  return true;
}

// Reads one request from an accepted connection, delivers it and answers; true when delivered.
thread_local bool remoteMark = false;

bool serve(int fd, HWND hwnd) {
  if (!peerIsOwnUser(fd)) return false;
  setTimeouts(fd, kReceiveTimeoutMs);
  unsigned char head[8];
  if (!receiveAll(fd, head, sizeof head) || std::memcmp(head, kRequestMagic, 4) != 0) return false;
  uint32_t length = static_cast<uint32_t>(getLE(head + 4, 4));
  if (length > kMaxCaption) return false;
  std::string caption(length, '\0');
  unsigned char body[20];
  if (!receiveAll(fd, caption.data(), length) || !receiveAll(fd, body, sizeof body)) return false;

  bool match = IsWindow(hwnd) && GetWindowText(hwnd) == caption;
  LRESULT result = 0;
  if (match) {
    remoteMark = true;
    struct Leave {
      ~Leave() { remoteMark = false; }
    } leave;
    result = SendMessage(hwnd, static_cast<UINT>(getLE(body, 4)),
                         static_cast<WPARAM>(getLE(body + 4, 8)),
                         static_cast<LPARAM>(getLE(body + 12, 8)));
  }
  std::string reply(kReplyMagic, 4);
  putLE(reply, match ? 0 : 1, 4);
  putLE(reply, static_cast<uint64_t>(result), 8);
  sendAll(fd, reply);
  return match;
}

enum class Outcome { Delivered, Refused, Unreachable };

Outcome sendOne(const std::string& path, const std::string& request, unsigned timeoutMs) {
  sockaddr_un addr;
  if (!socketAddress(path, addr)) return Outcome::Refused;
  int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
  if (fd < 0) return Outcome::Refused;
  setTimeouts(fd, timeoutMs);
  Outcome outcome = Outcome::Refused;
  if (::connect(fd, reinterpret_cast<const sockaddr*>(&addr), sizeof addr) != 0) {
    if (errno == ECONNREFUSED || errno == ENOENT) outcome = Outcome::Unreachable;
  } else if (peerIsOwnUser(fd) && sendAll(fd, request)) {
    unsigned char reply[16];
    if (receiveAll(fd, reply, sizeof reply) && std::memcmp(reply, kReplyMagic, 4) == 0 &&
        getLE(reply + 4, 4) == 0)
      outcome = Outcome::Delivered;
  }
  ::close(fd);
  return outcome;
}

// The process id in a socket name "<hash>-<pid>-<handle>.sock"; 0 when the name has none.
pid_t processOf(const std::string& name, size_t prefixLength) {
  return static_cast<pid_t>(std::strtol(name.c_str() + prefixLength, nullptr, 10));
}

}  // namespace

int PublishMessageWindow(HWND hwnd) {
  if (!IsWindow(hwnd)) return -1;
  std::lock_guard<std::mutex> lock(publishedMutex());
  auto it = published().find(hwnd);
  if (it != published().end()) return it->second.fd;
  std::string folder = messageFolder(true);
  if (folder.empty()) return -1;
  std::string path = folder + "/" + captionHash(GetWindowText(hwnd)) + "-" +
                     std::to_string(::getpid()) + "-" +
                     std::to_string(reinterpret_cast<uintptr_t>(hwnd)) + ".sock";
  sockaddr_un addr;
  if (!socketAddress(path, addr)) return -1;
  int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
  if (fd < 0) return -1;
  ::unlink(path.c_str());  // left behind by an ended process that had the same id
  if (::bind(fd, reinterpret_cast<const sockaddr*>(&addr), sizeof addr) != 0 ||
      ::listen(fd, 16) != 0) {
    ::close(fd);
    return -1;
  }
  published()[hwnd] = Published{fd, path};
  return fd;
}

void UnpublishMessageWindow(HWND hwnd) {
  std::lock_guard<std::mutex> lock(publishedMutex());
  auto it = published().find(hwnd);
  if (it == published().end()) return;
  ::close(it->second.fd);
  ::unlink(it->second.path.c_str());
  published().erase(it);
}

bool TakeRemoteMessageMark() { return std::exchange(remoteMark, false); }

int DispatchRemoteMessages(HWND hwnd) {
  int delivered = 0;
  for (;;) {
    int listener;
    {
      std::lock_guard<std::mutex> lock(publishedMutex());
      auto it = published().find(hwnd);
      if (it == published().end()) return delivered;  // also when a procedure unpublished it
      listener = it->second.fd;
    }
    int fd = ::accept4(listener, nullptr, nullptr, SOCK_CLOEXEC);
    if (fd < 0) {
      if (errno == EINTR) continue;
      return delivered;
    }
    if (serve(fd, hwnd)) ++delivered;
    ::close(fd);
  }
}

int SendMessageToWindows(const std::string& caption, UINT msg, WPARAM wParam, LPARAM lParam,
                         unsigned timeoutMs) {
  int answered = 0;
  for (HWND hwnd : FindWindows(caption)) {
    SendMessage(hwnd, msg, wParam, lParam);
    ++answered;
  }
  std::string folder = messageFolder(false);
  if (folder.empty() || caption.size() > kMaxCaption) return answered;

  std::string prefix = captionHash(caption) + "-";
  std::vector<std::string> names;
  if (DIR* dir = ::opendir(folder.c_str())) {
    while (dirent* entry = ::readdir(dir)) {
      std::string name = entry->d_name;
      if (name.starts_with(prefix) && name.ends_with(".sock")) names.push_back(name);
    }
    ::closedir(dir);
  }
  std::sort(names.begin(), names.end());

  std::string request(kRequestMagic, 4);
  putLE(request, caption.size(), 4);
  request += caption;
  putLE(request, msg, 4);
  putLE(request, static_cast<uint64_t>(wParam), 8);
  putLE(request, static_cast<uint64_t>(lParam), 8);
  for (const std::string& name : names) {
    pid_t pid = processOf(name, prefix.size());
    if (pid == ::getpid()) continue;  // this process's windows were reached directly
    std::string path = folder + "/" + name;
    struct stat st;
    if (::lstat(path.c_str(), &st) != 0 || !S_ISSOCK(st.st_mode)) continue;
    Outcome outcome = sendOne(path, request, timeoutMs);
    if (outcome == Outcome::Delivered) ++answered;
    if (outcome == Outcome::Unreachable && pid > 0 && ::kill(pid, 0) != 0 && errno == ESRCH)
      ::unlink(path.c_str());
  }
  return answered;
}

}  // namespace plat
