/*
 * Launches a server binary, learns its port from what it prints, and lets a test talk to it over
 * HTTP. The constructor writes the key and control secret to files in a private folder and calls
 * Start, which forks the child and hands the read end of a pipe to a reader thread. That thread
 * collects the child's stdout and stderr, publishes the port and wakes Start; mutex_ guards what
 * the two threads share. Control and its small wrappers then send requests to that port with the
 * secret in a header. Stop ends the child and joins the reader, after which Start may run again
 * with the same key, secret and arguments.
 */
#pragma once

#include <fcntl.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <nlohmann/json.hpp>
#include <optional>
#include <regex>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "platform/async/Task.h"
#include "platform/engine/Entropy.h"
#include "platform/gameserver/GameServerConnectionParams.h"
#include "platform/http/HttpClient.h"

#ifndef ISLES_GAMESERVER_BIN
#error "ISLES_GAMESERVER_BIN names the built isles-gameserver"
#endif

namespace testing_support {

// Each 64-bit draw yields up to 16 digits, lowest four bits first. RandomHex(12) uses part of one
// draw and RandomHex(32) uses two; 0 digits gives an empty string.
inline std::string RandomHex(size_t digits) {
  static constexpr char kDigits[] = "0123456789abcdef";
  std::string out;
  while (out.size() < digits) {
    uint64_t bits = engine::OsEntropy64();
    for (int i = 0; i < 16 && out.size() < digits; ++i, bits >>= 4) out += kDigits[bits & 15];
  }
  return out;
}

// The built isles-gameserver as a child process on a free loopback port,
// with a fresh server key and test control. The child dies with the test
// process; Stop sends SIGTERM and kills after 2 s.
class GameServerProcess {
 public:
  using Json = nlohmann::json;

  // With `controlCaFile` the server is expected to serve TLS (its
  // --tls-cert among `extraArgs`), and test control trusts that CA.
  explicit GameServerProcess(std::vector<std::string> extraArgs = {}, std::string key = RandomHex(16),
                             std::string controlCaFile = {})
      : key_(std::move(key)),
        extraArgs_(std::move(extraArgs)),
        tls_(!controlCaFile.empty()),
        controlHttp_(ControlSettings(controlCaFile)) {
    dir_ = std::filesystem::temp_directory_path() / ("isles-gameserver-" + RandomHex(12));
    std::filesystem::create_directories(dir_);
    secret_ = RandomHex(32);
    // Both files must exist before Start, which passes their paths to the child.
    WriteSecretFile(dir_ / "key", key_);
    WriteSecretFile(dir_ / "control", secret_);
    Start();
  }
  ~GameServerProcess() {
    // The child goes first, so it is no longer running when its folder is deleted. The error_code
    // overload keeps a failed removal from throwing out of the destructor.
    Stop();
    std::error_code ec;
    std::filesystem::remove_all(dir_, ec);
  }
  // A copy would signal the same process and delete the same folder a second time.
  GameServerProcess(const GameServerProcess&) = delete;
  GameServerProcess& operator=(const GameServerProcess&) = delete;

  // Starts the binary and waits at most 5 s for its port line.
  void Start() {
    // Does nothing while pid_ is set, and only Stop clears it. A child that exited by itself
    // therefore still needs a Stop before it can be started again.
    if (pid_ > 0) return;
    int fds[2];
    if (pipe2(fds, O_CLOEXEC) != 0) throw std::runtime_error("pipe failed");
    std::vector<std::string> args = {ISLES_GAMESERVER_BIN,
                                     "--port",
                                     "0",
                                     "--key-file",
                                     (dir_ / "key").string(),
                                     "--test-control",
                                     "--control-secret-file",
                                     (dir_ / "control").string()};
    args.insert(args.end(), extraArgs_.begin(), extraArgs_.end());
    // argv points into the strings of args, so args must not change from here on. Both are built
    // before fork because the child of a threaded process may only make async-signal-safe calls
    // until exec.
    std::vector<char*> argv;
    for (std::string& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    const pid_t parent = getpid();
    const pid_t pid = fork();
    if (pid < 0) throw std::runtime_error("fork failed");
    if (pid == 0) {
      // The kernel sends this signal when the thread that forked ends, not just the whole process,
      // so call Start from a thread that outlives the server.
      prctl(PR_SET_PDEATHSIG, SIGKILL);
      // If the parent died before prctl took effect, no signal would come. A changed parent pid
      // shows that case, and the child exits by itself.
      if (getppid() != parent) _exit(127);
      // The copies made by dup2 lack the close-on-exec flag, so descriptors 1 and 2 survive execv
      // while both original pipe ends close.
      dup2(fds[1], 1);
      dup2(fds[1], 2);
      execv(argv[0], argv.data());
      // Reached only when execv fails. _exit skips the exit handlers and stream buffers inherited
      // from the test process.
      _exit(127);
    }
    // The parent must drop its write end, or read would not report end of file after the child
    // exits and Stop would hang in join.
    close(fds[1]);
    pid_ = pid;
    {
      std::lock_guard lock(mutex_);
      ended_ = false;
      port_ = 0;
      // Output from earlier runs is kept, so the search starts at its end; otherwise a restart
      // would match the old port line.
      portSearchFrom_ = output_.size();
    }
    reader_ = std::thread([this, fd = fds[0]] { Read(fd); });
    std::unique_lock lock(mutex_);
    // Wakes early when the output ends, so a child that dies at once does not cost the full 5 s.
    // The second port_ test tells that case from success.
    const bool ready =
        changed_.wait_for(lock, std::chrono::seconds(5), [this] { return port_ != 0 || ended_; }) && port_ != 0;
    if (!ready) {
      // Stop joins the reader, which needs mutex_ to finish, and Output locks it too. Holding the
      // lock here would deadlock.
      lock.unlock();
      Stop();
      throw std::runtime_error("isles-gameserver did not report its port within 5 s; it printed:\n" + Output());
    }
  }

  // SIGTERM, then SIGKILL after 2 s; the exit status, or -1 when killed or
  // not running.
  int Stop() {
    // Also keeps kill from being called with -1, which would signal every process the user may
    // signal.
    if (pid_ <= 0) return -1;
    kill(pid_, SIGTERM);
    int status = 0;
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(2);
    pid_t done = 0;
    // WNOHANG makes waitpid return 0 while the child still runs, so this polls every 10 ms until
    // it exits or the time is up.
    while ((done = waitpid(pid_, &status, WNOHANG)) == 0 && std::chrono::steady_clock::now() < until)
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    if (done == 0) {
      kill(pid_, SIGKILL);
      // Waits without a limit, as SIGKILL cannot be caught, and reaps the child so that no zombie
      // stays.
      waitpid(pid_, &status, 0);
      status = -1;
    } else {
      // A child ended by a signal has no exit code and also gives -1, even if SIGTERM was what
      // ended it.
      status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }
    pid_ = -1;
    // The reader leaves its loop once the pipe's write end is closed, so the join comes after the
    // child has ended. Output then holds everything it printed.
    if (reader_.joinable()) reader_.join();
    return status;
  }

  // Locked because the reader thread writes port_. After Stop it still gives the last port, until
  // the next Start sets it to 0.
  uint16_t port() const {
    std::lock_guard lock(mutex_);
    return port_;
  }
  const std::string& key() const { return key_; }
  GameServerConnectionParams Params() const { return {tls_ ? "https" : "http", "127.0.0.1", port(), key_}; }
  std::string Output() const {
    std::lock_guard lock(mutex_);
    return output_;
  }
  const std::filesystem::path& dir() const { return dir_; }

  // The test control API.
  Json Control(const std::string& method, const std::string& path, const Json& body = Json::object()) {
    http::Request request;
    // Any method other than "GET" is sent as a POST, and a GET drops the body.
    request.method = method == "GET" ? http::Method::Get : http::Method::Post;
    request.url = (tls_ ? "https://127.0.0.1:" : "http://127.0.0.1:") + std::to_string(port()) + path;
    request.headers = {{"X-Control-Secret", secret_}, {"Content-Type", "application/json"}};
    if (request.method != http::Method::Get) request.body = body.dump();
    // The callback fills its own copy of the promise while this thread blocks in Wait. A transport
    // error takes the place of the body, so it ends up in the exception text below.
    async::Promise<std::pair<long, std::string>> promise;
    controlHttp_.Send(std::move(request), [promise](const http::Transfer& t) mutable {
      promise.SetValue({t.statusCode(), t.error().empty() ? t.body() : t.error()});
    });
    const auto [status, text] = promise.GetTask().Wait();
    if (status != 200)
      throw std::runtime_error("control " + path + " answered " + std::to_string(status) + ": " + text);
    return Json::parse(text);
  }
  // The next replies of an operation ("rpc/<id>", "auth/<kind>", ...).
  void Script(const std::string& operation, Json replies) {
    Control("POST", "/control/script", {{"operation", operation}, {"replies", std::move(replies)}});
  }
  Json Requests() { return Control("GET", "/control/requests").at("requests"); }
  void ClearRequests() { Control("POST", "/control/requests/clear"); }
  Json Counts() { return Control("GET", "/control/counts"); }
  // An empty optional is sent as {"now": null}, not left out.
  void SetClock(std::optional<int64_t> now) { Control("POST", "/control/clock", {{"now", now ? Json(*now) : Json()}}); }

 private:
  static http::HttpSettings ControlSettings(const std::string& caFile) {
    http::HttpSettings settings;
    settings.caFile = caFile;
    return settings;
  }

  static void WriteSecretFile(const std::filesystem::path& path, const std::string& text) {
    // The temporary stream closes at the end of this statement, so the text is on file before the
    // permissions are narrowed to the owner.
    std::ofstream(path) << text << "\n";
    std::filesystem::permissions(path, std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
  }

  void Read(int fd) {
    static const std::regex kPortLine("listening 127\\.0\\.0\\.1:([0-9]+)\n");
    char buffer[4096];
    for (;;) {
      const ssize_t n = read(fd, buffer, sizeof buffer);
      if (n <= 0) break;
      // Taken only after read returns, so port() and Output() do not block while the child is
      // silent.
      std::lock_guard lock(mutex_);
      output_.append(buffer, static_cast<size_t>(n));
      std::smatch m;
      // Searches everything since the start, not just the last chunk, as the line may be split
      // between reads. It needs a name because the match results point into it.
      const std::string fresh = output_.substr(portSearchFrom_);
      if (port_ == 0 && std::regex_search(fresh, m, kPortLine)) {
        port_ = static_cast<uint16_t>(std::stoi(m[1].str()));
        changed_.notify_all();
      }
    }
    close(fd);
    std::lock_guard lock(mutex_);
    // Lets Start stop waiting when the child closes its output without having reported a port.
    ended_ = true;
    changed_.notify_all();
  }

  std::string key_;
  std::string secret_;
  std::vector<std::string> extraArgs_;
  std::filesystem::path dir_;
  pid_t pid_ = -1;
  std::thread reader_;
  // Guards changed_'s condition: output_, port_, portSearchFrom_ and ended_. The other members
  // belong to the thread that uses the object.
  mutable std::mutex mutex_;
  std::condition_variable changed_;
  std::string output_;
  uint16_t port_ = 0;
  size_t portSearchFrom_ = 0;  // a restart looks only at what came after
  bool ended_ = false;
  bool tls_ = false;
  http::HttpClient controlHttp_;
};

}  // namespace testing_support
