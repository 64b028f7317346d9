#include "bridge/frame_reader.h"

#include <cstdint>
#include <cstring>

namespace kakikomi::bridge {

void FrameReader::Append(const char* data, size_t size) {
  if (broken_) return;
  // Taken bytes are dropped once they are most of the buffer, so that a
  // long run of small frames costs no quadratic copying.
  if (start_ > 0 && start_ >= buffer_.size() / 2) {
    buffer_.erase(0, start_);
    start_ = 0;
  }
  buffer_.append(data, size);
}

FrameReader::Status FrameReader::Next(std::string* body) {
  if (broken_) return Status::kBroken;
  uint32_t length = 0;
  if (buffer_.size() - start_ < sizeof length) return Status::kNeedMore;
  std::memcpy(&length, buffer_.data() + start_, sizeof length);
  if (length > max_body_) {
    broken_ = true;
    refused_length_ = length;
    buffer_.clear();
    start_ = 0;
    return Status::kBroken;
  }
  if (buffer_.size() - start_ - sizeof length < length) return Status::kNeedMore;
  body->assign(buffer_, start_ + sizeof length, length);
  start_ += sizeof length + length;
  if (start_ == buffer_.size()) {
    buffer_.clear();
    start_ = 0;
  }
  return Status::kFrame;
}

}  // namespace kakikomi::bridge
