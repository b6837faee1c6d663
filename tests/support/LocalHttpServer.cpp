/*
 * Serves HTTP over plain POSIX sockets from one thread that the constructor starts. Serve accepts
 * a connection, and Answer reads the request head, records the request, asks the handler for a
 * reply and writes it; the connection is closed before the next is accepted. Polls and delays are
 * cut into short slices between which `stopping` is looked at, so the destructor can end the
 * thread soon. The handler runs on that thread, the request list is guarded by the mutex, and the
 * stop flag and byte count are atomics.
 */
#include "support/LocalHttpServer.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cassert>
#include <cctype>
#include <cstdlib>

#include <fmt/format.h>

namespace busline::testsupport {

namespace {

constexpr int kPollMilliseconds = 20;
constexpr std::size_t kMaxRequestBytes = 16 * 1024;

std::string Lower(std::string_view text) {
  std::string lower(text);
  for (char& c : lower) {
    c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  }
  return lower;
}

// The value of header `name` (lower case) in the request head, or "".
std::string HeaderValue(std::string_view head, std::string_view name) {
  const std::string lower = Lower(head);
  // The leading line break ties the match to the start of a header line, so a longer name that
  // merely ends in `name` is not taken. Offsets found in the lowered copy hold for `head` too, and
  // the value keeps its case.
  const std::string key = fmt::format("\r\n{}:", name);
  const std::size_t at = lower.find(key);
  if (at == std::string::npos) {
    return {};
  }
  std::size_t begin = at + key.size();
  const std::size_t end = head.find("\r\n", begin);
  while (begin < end && head[begin] == ' ') {
    ++begin;
  }
  return std::string(head.substr(begin, end - begin));
}

const char* Reason(int status) {
  switch (status) {
    case 200:
      return "OK";
    case 302:
      return "Found";
    case 304:
      return "Not Modified";
    case 404:
      return "Not Found";
    default:
      return "Status";
  }
}

void SendAll(int connection, std::string_view bytes) {
  while (!bytes.empty()) {
    // Without MSG_NOSIGNAL, writing to a connection the client has closed would raise SIGPIPE and
    // end the test process.
    const ssize_t sent = send(connection, bytes.data(), bytes.size(), MSG_NOSIGNAL);
    if (sent <= 0) {
      return;  // the client has gone, as one that refuses a large answer does
    }
    bytes.remove_prefix(static_cast<std::size_t>(sent));
  }
}

}  // namespace

LocalHttpServer::Reply LocalHttpServer::Reply::Of(int status, std::string body, std::string etag) {
  Reply reply;
  reply.status = status;
  reply.body = std::move(body);
  reply.etag = std::move(etag);
  return reply;
}

LocalHttpServer::Reply LocalHttpServer::Reply::RedirectTo(std::string location) {
  Reply reply = Of(302);
  reply.headers.emplace_back("Location", std::move(location));
  return reply;
}

LocalHttpServer::LocalHttpServer(Handler answer) : handler(std::move(answer)) {
  // A proxy of the environment must not be asked for the local server. Set once, before any
  // request of the process could read the environment on another thread.
  static std::once_flag noProxy;
  std::call_once(noProxy, [] { setenv("no_proxy", "127.0.0.1", 1); });
  listener = socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  // Port 0 lets the system pick a free port, which getsockname reads back below for Url.
  address.sin_port = 0;
  const bool bound = bind(listener, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0 &&
                     listen(listener, 8) == 0;
  assert(bound && "LocalHttpServer: could not listen on 127.0.0.1");
  (void)bound;
  socklen_t length = sizeof address;
  getsockname(listener, reinterpret_cast<sockaddr*>(&address), &length);
  port = ntohs(address.sin_port);
  thread = std::thread([this] { Serve(); });
}

LocalHttpServer::~LocalHttpServer() {
  // The order matters: the flag ends the loops, the join waits for the thread, and only then is
  // the listener it polls closed.
  stopping = true;
  thread.join();
  close(listener);
}

std::string LocalHttpServer::Url(std::string_view path) const {
  return fmt::format("http://127.0.0.1:{}{}", port, path);
}

std::vector<LocalHttpServer::Request> LocalHttpServer::Received() const {
  std::lock_guard lock(mutex);
  return received;
}

void LocalHttpServer::Serve() {
  while (!stopping) {
    pollfd waiting{listener, POLLIN, 0};
    if (poll(&waiting, 1, kPollMilliseconds) <= 0) {
      continue;
    }
    const int connection = accept(listener, nullptr, nullptr);
    if (connection >= 0) {
      Answer(connection);
      close(connection);
    }
  }
}

void LocalHttpServer::Answer(int connection) {
  std::string head;
  char buffer[4096];
  while (head.find("\r\n\r\n") == std::string::npos && head.size() < kMaxRequestBytes) {
    // A poll that times out leaves `revents` at 0 and the loop goes round, so a silent client
    // cannot keep the thread from seeing `stopping`.
    pollfd readable{connection, POLLIN, 0};
    if (stopping || poll(&readable, 1, kPollMilliseconds) < 0) {
      return;
    }
    if ((readable.revents & POLLIN) == 0) {
      continue;
    }
    const ssize_t got = recv(connection, buffer, sizeof buffer, 0);
    if (got <= 0) {
      return;
    }
    head.append(buffer, static_cast<std::size_t>(got));
  }
  // For "GET /config.json HTTP/1.1" the first space is at 3, so the path begins at 4 and runs to
  // the space at 16.
  const std::size_t pathBegin = head.find(' ') + 1;
  Request request{head.substr(pathBegin, head.find(' ', pathBegin) - pathBegin),
                  HeaderValue(head, "if-none-match")};
  {
    // Recorded before the handler runs, and unlocked again by then, so a handler may itself call
    // Received without a deadlock.
    std::lock_guard lock(mutex);
    received.push_back(request);
  }
  const Reply reply = handler(request);
  if (reply.neverAnswer) {
    while (!stopping) {
      Wait(std::chrono::milliseconds(kPollMilliseconds));
    }
    return;
  }
  // A stop cuts the delay short, but the reply is still sent.
  Wait(reply.delay);
  std::string answer =
      fmt::format("HTTP/1.1 {} {}\r\nConnection: close\r\n", reply.status, Reason(reply.status));
  if (reply.sendLength) {
    answer += fmt::format("Content-Length: {}\r\n", reply.body.size());
  }
  if (!reply.etag.empty()) {
    answer += fmt::format("ETag: {}\r\n", reply.etag);
  }
  for (const auto& [name, value] : reply.headers) {
    answer += fmt::format("{}: {}\r\n", name, value);
  }
  answer += "\r\n";
  SendAll(connection, answer);
  SendAll(connection, reply.body);
  bodyBytes += reply.body.size();
}

void LocalHttpServer::Wait(std::chrono::milliseconds time) const {
  const auto end = std::chrono::steady_clock::now() + time;
  while (!stopping && std::chrono::steady_clock::now() < end) {
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
}

}  // namespace busline::testsupport
