/*
 * Starts a child process with its output and error redirected into two pipes, collects both until
 * they end, then waits for the exit status. Small owner types close the descriptors and free the
 * spawn actions, also when an exception leaves early. The parent must drop its write ends before
 * reading, and it waits for the child only after the reading loop.
 */
#include "framework/utils/ProcessRunner.h"

#include <fcntl.h>
#include <poll.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <stdexcept>

extern char** environ;

namespace {

struct Fd {
  int fd = -1;
  ~Fd() { Close(); }
  // Resetting to -1 keeps the destructor from closing the same number again after an early close.
  void Close() {
    if (fd >= 0) ::close(fd);
    fd = -1;
  }
};

struct Pipe {
  Fd read, write;
  Pipe() {
    int fds[2];
    // Close-on-exec keeps these descriptors out of the started program. The copies that dup2 puts
    // on standard output and error do not carry the flag, so they stay open there.
    if (::pipe2(fds, O_CLOEXEC) != 0)
      throw std::runtime_error(std::string("Could not create a pipe: ") + std::strerror(errno));
    read.fd = fds[0];
    write.fd = fds[1];
  }
};

struct FileActions {
  posix_spawn_file_actions_t actions;
  FileActions() { posix_spawn_file_actions_init(&actions); }
  ~FileActions() { posix_spawn_file_actions_destroy(&actions); }
};

}  // namespace

ProcessResult RunProcess(const std::string& program, const std::vector<std::string>& arguments,
                         const std::filesystem::path& workingDirectory) {
  Pipe out, err;
  FileActions files;
  posix_spawn_file_actions_addopen(&files.actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
  posix_spawn_file_actions_adddup2(&files.actions, out.write.fd, STDOUT_FILENO);
  posix_spawn_file_actions_adddup2(&files.actions, err.write.fd, STDERR_FILENO);
  const std::string directory = workingDirectory.string();
  if (!directory.empty()) posix_spawn_file_actions_addchdir_np(&files.actions, directory.c_str());

  std::vector<char*> argv;
  // Room for the program name in front and the null pointer that ends the list.
  argv.reserve(arguments.size() + 2);
  argv.push_back(const_cast<char*>(program.c_str()));
  for (const auto& argument : arguments) argv.push_back(const_cast<char*>(argument.c_str()));
  argv.push_back(nullptr);

  pid_t pid = 0;
  const int spawned = posix_spawnp(&pid, program.c_str(), &files.actions, nullptr, argv.data(), environ);
  // While the parent holds a write end, its pipe never reports end of file, and the loop below
  // would not finish.
  out.write.Close();
  err.write.Close();
  if (spawned != 0)
    throw std::runtime_error("Could not start " + program + " in " + (directory.empty() ? "." : directory) + ": " +
                             std::strerror(spawned));

  // Both streams are drained together so a child filling one cannot stall.
  ProcessResult result;
  pollfd fds[2] = {{out.read.fd, POLLIN, 0}, {err.read.fd, POLLIN, 0}};
  std::string* sinks[2] = {&result.output, &result.error};
  int open = 2;
  char buffer[4096];
  while (open > 0) {
    if (::poll(fds, 2, -1) < 0) {
      if (errno == EINTR) continue;
      break;
    }
    for (int i = 0; i < 2; ++i) {
      // Any event leads to a read, not just POLLIN: a hangup can arrive alone, and the read then
      // returns 0.
      if (fds[i].fd < 0 || fds[i].revents == 0) continue;
      const ssize_t n = ::read(fds[i].fd, buffer, sizeof buffer);
      if (n > 0) {
        sinks[i]->append(buffer, static_cast<size_t>(n));
      } else if (n == 0 || errno != EINTR) {
        // poll skips negative descriptors, so a finished stream drops out while the other goes on.
        // The Pipe still closes the real descriptor.
        fds[i].fd = -1;
        --open;
      }
    }
  }

  int status = 0;
  while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
  }
  // A child ended by signal 9 is reported as 128 + 9 = 137.
  if (WIFEXITED(status))
    result.exitCode = WEXITSTATUS(status);
  else if (WIFSIGNALED(status))
    result.exitCode = 128 + WTERMSIG(status);
  return result;
}
