// Random texts from the operating system's random source, drawn by one caller at a time.
#include "platform/random_text.h"

#include <mutex>
#include <random>

namespace qv {

std::string RandomText(std::string_view alphabet, size_t length) {
  static std::mutex mutex;
  static std::random_device device("/dev/urandom");
  std::uniform_int_distribution<size_t> pick(0, alphabet.size() - 1);
  std::string text;
  text.reserve(length);
  std::lock_guard lock(mutex);
  for (size_t i = 0; i < length; ++i) text.push_back(alphabet[pick(device)]);
  return text;
}

}  // namespace qv
