/*
 * Walks the client's byte stream one state at a time, keeping its place in members so that a
 * header, length or key may be split between calls. After the opening request it cycles through
 * header, length, key and payload until a clear mask bit ends the walk for good.
 */
#include "platform/remote/protocol/client_frame_scanner.h"

#include <algorithm>

namespace qv::platform::remote {

bool ClientFrameScanner::feed(const QByteArray& bytes) {
  qsizetype at = 0;
  while (at < bytes.size() && m_state != State::unmasked) {
    const quint8 byte = quint8(bytes[at]);
    switch (m_state) {
      case State::request: {
        // The request ends at its first empty line.
        const QByteArray seen = m_requestTail + bytes.mid(at);
        const qsizetype end = seen.indexOf("\r\n\r\n");
        if (end < 0) {
          m_requestTail = seen.right(3);
          return true;
        }
        // The match may begin in the kept tail, whose bytes were counted earlier. With "\r\n\r"
        // kept and "\n" arriving, at moves by 0 + 4 - 3 = 1.
        at += end + 4 - m_requestTail.size();
        m_requestTail.clear();
        m_state = State::first;
        continue;
      }
      case State::first: m_state = State::second; break;
      case State::second:
        if (!(byte & 0x80)) {
          m_state = State::unmasked;
          break;
        }
        m_payload = byte & 0x7F;
        m_lengthBytes = m_payload == 126 ? 2 : m_payload == 127 ? 8 : 0;
        // The 126 or 127 was only a marker; the length is built from zero, so 01 2c gives 1, then
        // 300.
        if (m_lengthBytes) m_payload = 0;
        m_keyBytes = 4;
        m_state = m_lengthBytes ? State::length : State::key;
        break;
      case State::length:
        m_payload = (m_payload << 8) | byte;
        if (--m_lengthBytes == 0) m_state = State::key;
        break;
      case State::key:
        if (--m_keyBytes == 0) m_state = m_payload ? State::payload : State::first;
        break;
      case State::payload: {
        // Compared as quint64 because a declared length can exceed qsizetype; the result never
        // exceeds this piece.
        const quint64 skipped = std::min<quint64>(m_payload, quint64(bytes.size() - at));
        m_payload -= skipped;
        at += qsizetype(skipped);
        if (m_payload == 0) m_state = State::first;
        continue;
      }
      case State::unmasked: break;
    }
    ++at;
  }
  return m_state != State::unmasked;
}

}  // namespace qv::platform::remote
