#pragma once

// A blocking HTTP client on a thread of its own, for tests that send what
// no well-behaved client would: huge declared lengths, endless chunked
// bodies, foreign Host headers. The event loop keeps running meanwhile, so
// the server under test answers. Header-only; used by the tests only.
#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <QByteArray>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QThread>
#include <atomic>
#include <thread>

namespace qv::backend::files::testing {

struct RawAnswer {
  int status = 0;   // 0: no answer came back
  QByteArray text;  // what came back
  qint64 bodyBytesSent = 0;
};

enum class BodyMode { None, Plain, Chunked };

// Sends `head` (which ends with the blank line), then up to `bodyBytes` of
// body in 64 KiB pieces (chunk-framed when asked), stopping as soon as the
// server answers or closes; then reads the answer.
inline RawAnswer rawRequest(quint16 port, const QByteArray& head, BodyMode mode = BodyMode::None,
                            qint64 bodyBytes = 0) {
  RawAnswer answer;
  std::atomic<bool> done{false};
  std::thread client([&] {
    const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(port);
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    if (::connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0) {
      ::close(fd);
      done = true;
      return;
    }
    const auto sendAll = [&](const char* data, qint64 size) {
      while (size > 0) {
        const ssize_t n = ::send(fd, data, size_t(size), MSG_NOSIGNAL);
        if (n <= 0) return false;
        data += n;
        size -= n;
      }
      return true;
    };
    const auto answered = [&] {
      pollfd p{fd, POLLIN, 0};
      return ::poll(&p, 1, 0) > 0;
    };
    bool open = sendAll(head.constData(), head.size());
    const QByteArray piece(64 * 1024, 'x');
    const QByteArray chunkHead = QByteArray::number(piece.size(), 16) + "\r\n";
    while (open && mode != BodyMode::None && answer.bodyBytesSent < bodyBytes && !answered()) {
      if (mode == BodyMode::Chunked) open = sendAll(chunkHead.constData(), chunkHead.size());
      open = open && sendAll(piece.constData(), piece.size());
      if (mode == BodyMode::Chunked) open = open && sendAll("\r\n", 2);
      if (open) answer.bodyBytesSent += piece.size();
    }
    if (open && mode == BodyMode::Chunked && answer.bodyBytesSent >= bodyBytes) sendAll("0\r\n\r\n", 5);
    char buffer[4096];
    for (;;) {
      pollfd p{fd, POLLIN, 0};
      if (::poll(&p, 1, 5000) <= 0) break;
      const ssize_t n = ::recv(fd, buffer, sizeof buffer, 0);
      if (n <= 0) break;
      answer.text.append(buffer, qsizetype(n));
    }
    ::close(fd);
    done = true;
  });
  QElapsedTimer timer;
  timer.start();
  while (!done && timer.elapsed() < 60'000) {
    QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    QThread::usleep(200);
  }
  client.join();
  if (answer.text.startsWith("HTTP/1.1 ")) answer.status = answer.text.mid(9, 3).toInt();
  return answer;
}

// The peak resident memory of this process in KiB, reset to the current use
// first when `reset` (Linux clear_refs); -1 when unknown.
inline qint64 peakMemoryKiB(bool reset = false) {
  if (reset) {
    QFile clear(QStringLiteral("/proc/self/clear_refs"));
    if (clear.open(QIODevice::WriteOnly)) clear.write("5");
  }
  QFile status(QStringLiteral("/proc/self/status"));
  if (!status.open(QIODevice::ReadOnly)) return -1;
  for (const QByteArray& line : status.readAll().split('\n')) {
    if (line.startsWith("VmHWM:")) return line.mid(6).trimmed().split(' ').value(0).toLongLong();
  }
  return -1;
}

}  // namespace qv::backend::files::testing
