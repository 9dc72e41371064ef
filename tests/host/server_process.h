// The quelvintorad binary as a child process of a test: started with its arguments (as another user,
// or with a limit on the size of the files it writes, when asked), its standard output and error read
// through pipes with a time limit, and ended by signal or awaited for its exit code.
#pragma once
#include <fcntl.h>
#include <grp.h>
#include <poll.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <optional>
#include <string>
#include <vector>

namespace qv::testing {

class ServerProcess {
 public:
  // Starts the binary; with `as_user`, the child takes that user and group id before it runs it; with
  // `file_bytes`, no file it writes grows past that size (writes beyond fail as on a full disk).
  ServerProcess(const std::vector<std::string>& args, std::optional<uid_t> as_user = std::nullopt,
                std::optional<rlim_t> file_bytes = std::nullopt) {
    int out[2], err[2];
    if (pipe(out) != 0 || pipe(err) != 0) return;
    pid_ = fork();
    if (pid_ == 0) {
      dup2(out[1], STDOUT_FILENO);
      dup2(err[1], STDERR_FILENO);
      for (int fd : {out[0], out[1], err[0], err[1]}) close(fd);
      if (as_user && (setgroups(0, nullptr) != 0 || setgid(*as_user) != 0 || setuid(*as_user) != 0)) _exit(126);
      if (file_bytes) {
        const rlimit limit{*file_bytes, *file_bytes};
        signal(SIGXFSZ, SIG_IGN);  // a write past the limit then fails instead of ending the process
        if (setrlimit(RLIMIT_FSIZE, &limit) != 0) _exit(126);
      }
      std::vector<char*> argv{const_cast<char*>(QV_BINARY)};
      for (const std::string& arg : args) argv.push_back(const_cast<char*>(arg.c_str()));
      argv.push_back(nullptr);
      execv(QV_BINARY, argv.data());
      _exit(127);
    }
    close(out[1]);
    close(err[1]);
    out_ = out[0];
    err_ = err[0];
  }
  ~ServerProcess() {
    Kill(SIGKILL);
    close(out_);
    close(err_);
  }
  ServerProcess(const ServerProcess&) = delete;
  ServerProcess& operator=(const ServerProcess&) = delete;

  // The next line of standard output, waiting at most `limit` for each character; empty at its end.
  std::string ReadLine(std::chrono::milliseconds limit = std::chrono::seconds(30)) {
    std::string line;
    char c = 0;
    while (Readable(out_, limit) && read(out_, &c, 1) == 1 && c != '\n') line += c;
    return line;
  }
  // The port of the "listening on http://127.0.0.1:PORT" line, or 0 when the first line is another.
  int ListeningPort() {
    const std::string line = ReadLine(), prefix = "listening on http://127.0.0.1:";
    return line.rfind(prefix, 0) == 0 ? std::stoi(line.substr(prefix.size())) : 0;
  }
  // Standard error up to `needle` (included), or all of it that came within 10 seconds.
  std::string ErrorsUpTo(std::string_view needle) {
    char c = 0;
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (errors_.find(needle) == std::string::npos && std::chrono::steady_clock::now() < until &&
           Readable(err_, std::chrono::milliseconds(100)) && read(err_, &c, 1) == 1) {
      errors_ += c;
    }
    return errors_;
  }
  // Waits for the exit (at most 30 seconds) and returns the exit code; -1 when it did not exit.
  int ExitCode() {
    int status = 0;
    for (int i = 0; i < 300; ++i) {
      if (pid_ > 0 && waitpid(pid_, &status, WNOHANG) == pid_) {
        pid_ = -1;
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
      }
      usleep(100'000);
    }
    return -1;
  }
  // Sends the signal and returns at once.
  void Signal(int signal) const {
    if (pid_ > 0) kill(pid_, signal);
  }
  // Sends the signal and waits for the end.
  void Kill(int signal) {
    if (pid_ <= 0) return;
    kill(pid_, signal);
    waitpid(pid_, nullptr, 0);
    pid_ = -1;
  }

 private:
  template <class Duration>
  static bool Readable(int fd, Duration limit) {
    pollfd wait{fd, POLLIN, 0};
    return poll(&wait, 1, static_cast<int>(std::chrono::duration_cast<std::chrono::milliseconds>(limit).count())) > 0;
  }

  pid_t pid_ = -1;
  int out_ = -1, err_ = -1;
  std::string errors_;
};

}  // namespace qv::testing
