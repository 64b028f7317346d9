// Cuts a byte stream into native messaging frames (a 4-byte length in the
// machine's byte order, then that many bytes) as the bytes arrive, for
// streams that are read without blocking.
#pragma once

#include <cstddef>
#include <string>

namespace kakikomi::bridge {

class FrameReader {
 public:
  explicit FrameReader(size_t max_body) : max_body_(max_body) {}

  void Append(const char* data, size_t size);

  enum class Status { kNeedMore, kFrame, kBroken };
  // kFrame: `body` holds the next whole message. kBroken: a length over the
  // limit arrived, and nothing after it can be trusted.
  Status Next(std::string* body);

  bool broken() const { return broken_; }
  // The length that broke the stream.
  size_t refused_length() const { return refused_length_; }

 private:
  std::string buffer_;
  size_t start_ = 0;  // bytes of buffer_ already taken
  size_t max_body_;
  bool broken_ = false;
  size_t refused_length_ = 0;
};

}  // namespace kakikomi::bridge
