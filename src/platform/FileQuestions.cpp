// SPDX-License-Identifier: MIT
// Many files looked at in a few calls: on Linux through an io_uring submission queue
// (statx, openat and read of many files per io_uring_enter), else one file at a time.

#include <cerrno>
#include <algorithm>
#include <cstring>
#include <memory>
#include <utility>
#include <vector>

#include "platform/FaultSeam.h"
#include "platform/Platform.h"

#if defined(__linux__) && __has_include(<linux/io_uring.h>)
#include <fcntl.h>
#include <linux/io_uring.h>
#include <sys/stat.h>
#include <unistd.h>
#include <sys/mman.h>
#include <sys/syscall.h>
#include <sys/uio.h>

#include <atomic>
#define TALVEN_IO_URING 1
#endif

namespace talven::platform {
namespace {

// One question answered as Look and ReadHead answer it.
void AnswerOne(FileQuestion& question) {
  const bool inFolder = question.folder && question.folder->IsOpen();
  if (question.wanted == 0) {
    question.look = inFolder ? question.folder->Look(question.name) : LookAt(question.name);
    return;
  }
  if (inFolder) {
    question.got =
        question.folder->ReadHead(question.name, question.head.data(), question.wanted, question.look);
    return;
  }
  question.look = LookAt(question.name);
  if (question.look.kind != PathKind::File) return;
  const auto read = ReadFilePrefix(question.name, question.wanted);
  if (!read) return;
  std::memcpy(question.head.data(), read->data(), read->size());
  question.got = static_cast<long>(read->size());
}

#if defined(TALVEN_IO_URING)

// A submission and a completion queue shared with the system, of the size of a batch.
class Ring {
 public:
  static constexpr unsigned kEntries = 256;

  // The thread's ring; nothing where the system gives none (an old system, or one that
  // forbids it), and the files are then looked at one by one.
  static Ring* OfThisThread() {
    thread_local std::unique_ptr<Ring> ring = [] {
      auto made = std::make_unique<Ring>();
      return made->Set() ? std::move(made) : nullptr;
    }();
    return ring && !ring->Broken() ? ring.get() : nullptr;
  }

  ~Ring() {
    if (m_sqes) ::munmap(m_sqes, m_sqesBytes);
    if (m_cq && m_cq != m_sq) ::munmap(m_cq, m_cqBytes);
    if (m_sq) ::munmap(m_sq, m_sqBytes);
    if (m_fd >= 0) ::close(m_fd);
  }

  // A fresh entry to fill, tagged with `data`.
  io_uring_sqe& Next(std::uint64_t data) {
    const unsigned tail = *m_sqTail + m_queued;
    const unsigned index = tail & *m_sqMask;
    io_uring_sqe& sqe = m_sqes[index];
    std::memset(&sqe, 0, sizeof sqe);
    sqe.user_data = data;
    m_sqArray[index] = index;
    ++m_queued;
    return sqe;
  }
  unsigned Queued() const { return m_queued; }

  // Submits what is queued and hands each completion's tag and result to `done`; false
  // when the system refused the batch, none of it done (the ring is then not used again).
  template <typename Done>
  bool Run(Done&& done) {
    const unsigned count = std::exchange(m_queued, 0);
    if (count == 0) return true;
    std::atomic_ref<unsigned>(*m_sqTail).store(*m_sqTail + count, std::memory_order_release);
    unsigned submitted = 0, completed = 0;
    while (completed < count) {
      const unsigned toSubmit = count - submitted;
      const long entered =
          ::syscall(__NR_io_uring_enter, m_fd, toSubmit, 1, IORING_ENTER_GETEVENTS, nullptr, 0);
      if (entered >= 0) {
        submitted += static_cast<unsigned>(entered);
      } else if (errno != EINTR && errno != EAGAIN && errno != EBUSY) {
        m_broken = true;
        if (submitted == 0) {
          // None was taken: the entries are taken back, and the files looked at one by one.
          std::atomic_ref<unsigned>(*m_sqTail).store(*m_sqTail - count, std::memory_order_release);
          return false;
        }
        // What was taken is waited for: its buffers are the caller's.
        if (completed >= submitted) return false;
      }
      completed += Drain(done, submitted - completed);
    }
    return true;
  }
  bool Broken() const { return m_broken; }

 private:
  bool Set() {
    io_uring_params params{};
    m_fd = static_cast<int>(::syscall(__NR_io_uring_setup, kEntries, &params));
    if (m_fd < 0) return false;
    if (params.sq_entries < kEntries || params.cq_entries < kEntries) return false;
    m_sqBytes = params.sq_off.array + params.sq_entries * sizeof(unsigned);
    m_cqBytes = params.cq_off.cqes + params.cq_entries * sizeof(io_uring_cqe);
    const bool single = params.features & IORING_FEAT_SINGLE_MMAP;
    if (single) m_sqBytes = m_cqBytes = std::max(m_sqBytes, m_cqBytes);
    const auto map = [&](std::size_t bytes, off_t offset) -> char* {
      void* at = ::mmap(nullptr, bytes, PROT_READ | PROT_WRITE, MAP_SHARED | MAP_POPULATE, m_fd,
                        offset);
      return at == MAP_FAILED ? nullptr : static_cast<char*>(at);
    };
    m_sq = map(m_sqBytes, IORING_OFF_SQ_RING);
    if (!m_sq) return false;
    m_cq = single ? m_sq : map(m_cqBytes, IORING_OFF_CQ_RING);
    if (!m_cq) return false;
    m_sqesBytes = params.sq_entries * sizeof(io_uring_sqe);
    m_sqes = reinterpret_cast<io_uring_sqe*>(map(m_sqesBytes, IORING_OFF_SQES));
    if (!m_sqes) return false;
    m_sqTail = reinterpret_cast<unsigned*>(m_sq + params.sq_off.tail);
    m_sqMask = reinterpret_cast<unsigned*>(m_sq + params.sq_off.ring_mask);
    m_sqArray = reinterpret_cast<unsigned*>(m_sq + params.sq_off.array);
    m_cqHead = reinterpret_cast<unsigned*>(m_cq + params.cq_off.head);
    m_cqTail = reinterpret_cast<unsigned*>(m_cq + params.cq_off.tail);
    m_cqMask = reinterpret_cast<unsigned*>(m_cq + params.cq_off.ring_mask);
    m_cqes = reinterpret_cast<io_uring_cqe*>(m_cq + params.cq_off.cqes);
    return true;
  }

  // The completions there, up to `most`; how many.
  template <typename Done>
  unsigned Drain(Done& done, unsigned most) {
    unsigned head = *m_cqHead, taken = 0;
    const unsigned tail = std::atomic_ref<unsigned>(*m_cqTail).load(std::memory_order_acquire);
    for (; head != tail && taken < most; ++head, ++taken) {
      const io_uring_cqe& cqe = m_cqes[head & *m_cqMask];
      done(cqe.user_data, cqe.res);
    }
    std::atomic_ref<unsigned>(*m_cqHead).store(head, std::memory_order_release);
    return taken;
  }

  int m_fd = -1;
  char *m_sq = nullptr, *m_cq = nullptr;
  std::size_t m_sqBytes = 0, m_cqBytes = 0, m_sqesBytes = 0;
  io_uring_sqe* m_sqes = nullptr;
  unsigned *m_sqTail = nullptr, *m_sqMask = nullptr, *m_sqArray = nullptr;
  unsigned *m_cqHead = nullptr, *m_cqTail = nullptr, *m_cqMask = nullptr;
  io_uring_cqe* m_cqes = nullptr;
  unsigned m_queued = 0;
  bool m_broken = false;
};

FileLook LookOf(const struct stat& info) {
  const PathKind kind = S_ISDIR(info.st_mode)   ? PathKind::Folder
                        : S_ISREG(info.st_mode) ? PathKind::File
                                                : PathKind::Other;
  return {kind, std::int64_t{info.st_mtim.tv_sec} * 1'000'000'000 + info.st_mtim.tv_nsec};
}

// Up to a ring's worth of questions of folders held open. The system looks a path up in
// the ring only from another thread (statx always so, openat when its folder's entries
// are not at hand), which costs far more than a call: the looks are calls of their own,
// and the ring opens, reads and closes the files that want bytes, many a call. Each read
// asks not to wait; a file whose bytes are not at hand is read as ReadHead reads it.
// False when the ring refused, the questions then to be answered one by one.
bool AnswerThrough(Ring& ring, std::span<FileQuestion*> questions) {
  std::vector<int> descriptors(questions.size(), -1);
  bool opening = false;
  for (std::size_t i = 0; i < questions.size(); ++i) {
    FileQuestion& question = *questions[i];
    if (question.wanted == 0) {
      question.look = question.folder->Look(question.name);
      continue;
    }
    io_uring_sqe& sqe = ring.Next(i);
    sqe.opcode = IORING_OP_OPENAT;
    sqe.fd = static_cast<int>(question.folder->Handle());
    sqe.addr = reinterpret_cast<std::uint64_t>(question.name.c_str());
    sqe.open_flags = O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC;
    opening = true;
  }
  if (!opening) return true;
  std::vector<int> results(questions.size(), 0);
  if (!ring.Run([&](std::uint64_t i, int result) { results[i] = result; })) return false;
  for (std::size_t i = 0; i < questions.size(); ++i) {
    FileQuestion& question = *questions[i];
    if (question.wanted == 0) continue;
    if (results[i] < 0) {
      // A name that is there but cannot be opened is not missing.
      question.look = results[i] == -ENOENT || results[i] == -ENOTDIR
                          ? FileLook{}
                          : question.folder->Look(question.name);
      continue;
    }
    descriptors[i] = results[i];
    struct stat info {};
    question.look = ::fstat(results[i], &info) == 0 ? LookOf(info) : FileLook{PathKind::Other};
    if (question.look.kind != PathKind::File) continue;
    io_uring_sqe& sqe = ring.Next(i);
    sqe.opcode = IORING_OP_READ;
    sqe.fd = results[i];
    sqe.addr = reinterpret_cast<std::uint64_t>(question.head.data());
    sqe.len = static_cast<unsigned>(question.wanted);
    sqe.off = 0;
    sqe.rw_flags = RWF_NOWAIT;
  }
  std::vector<int> got(questions.size(), -1);
  const bool read = ring.Run([&](std::uint64_t i, int result) { got[i] = result; });
  for (std::size_t i = 0; i < questions.size(); ++i) {
    FileQuestion& question = *questions[i];
    const int fd = descriptors[i];
    if (fd < 0) continue;
    if (question.look.kind == PathKind::File) {
      if (read && got[i] >= 0) {
        question.got = got[i];
      } else {
        // Not at hand, or refused: read as ReadHead reads, at an offset a FIFO refuses.
        ssize_t bytes;
        while ((bytes = ::pread(fd, question.head.data(), question.wanted, 0)) < 0 &&
               errno == EINTR) {
        }
        question.got = bytes < 0 ? -1 : static_cast<long>(bytes);
      }
    }
    io_uring_sqe& sqe = ring.Next(i);
    sqe.opcode = IORING_OP_CLOSE;
    sqe.fd = fd;
  }
  // Those the ring did not close, when it refused, are closed here; none twice.
  ring.Run([&](std::uint64_t i, int) { descriptors[i] = -1; });
  for (const int fd : descriptors)
    if (fd >= 0) ::close(fd);
  return true;
}

#endif

}  // namespace

void AnswerAll(std::span<FileQuestion> questions) {
#if defined(TALVEN_IO_URING)
  // Faults are made one call at a time: under the seam, each question is asked alone.
  Ring* ring = seam::g_active ? nullptr : Ring::OfThisThread();
  if (ring) {
    std::vector<FileQuestion*> batch;
    batch.reserve(Ring::kEntries);
    const auto flush = [&] {
      if (!batch.empty() && !AnswerThrough(*ring, batch))
        for (FileQuestion* question : batch) AnswerOne(*question);
      batch.clear();
    };
    for (FileQuestion& question : questions) {
      question.got = -1;
      if (!question.folder || !question.folder->IsOpen() ||
          question.wanted > FileQuestion::kMostWanted) {
        AnswerOne(question);
        continue;
      }
      batch.push_back(&question);
      if (batch.size() == Ring::kEntries) flush();
    }
    flush();
    return;
  }
#endif
  for (FileQuestion& question : questions) AnswerOne(question);
}

}  // namespace talven::platform
