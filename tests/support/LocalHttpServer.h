// A real HTTP server on 127.0.0.1 for a test, on a port of its own, served by a thread: each
// request is answered as the test's handler says, slowly, never, too large, or as a service
// would. One connection at a time, each closed after its answer.
#pragma once

#include <atomic>
#include <chrono>
#include <functional>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>
#include <utility>
#include <vector>

namespace busline::testsupport {

class LocalHttpServer {
 public:
  struct Request {
    std::string path;
    std::string ifNoneMatch;  // the If-None-Match header, empty when not sent
  };

  struct Reply {
    int status = 200;
    std::string body;
    std::string etag;  // sent as the ETag header when not empty
    std::vector<std::pair<std::string, std::string>> headers;
    std::chrono::milliseconds delay{0};  // before the answer
    bool neverAnswer = false;            // holds the connection until the server stops
    bool sendLength = true;              // else the body ends when the connection closes

    static Reply Of(int status, std::string body = {}, std::string etag = {});
    static Reply RedirectTo(std::string location);
  };

  using Handler = std::function<Reply(const Request&)>;

  explicit LocalHttpServer(Handler handler);
  ~LocalHttpServer();
  LocalHttpServer(const LocalHttpServer&) = delete;
  LocalHttpServer& operator=(const LocalHttpServer&) = delete;

  // http://127.0.0.1:<port><path>
  std::string Url(std::string_view path = "/config.json") const;
  // The requests answered or being answered so far, in order.
  std::vector<Request> Received() const;
  // Bytes of answer bodies written so far.
  std::size_t BodyBytesSent() const { return bodyBytes; }

 private:
  void Serve();
  void Answer(int connection);
  // Sleeps up to `time`, less once the server stops.
  void Wait(std::chrono::milliseconds time) const;

  Handler handler;
  int listener = -1;
  int port = 0;
  std::atomic<bool> stopping = false;
  std::atomic<std::size_t> bodyBytes = 0;
  mutable std::mutex mutex;
  std::vector<Request> received;
  std::thread thread;  // last: started once the rest is set up
};

}  // namespace busline::testsupport
