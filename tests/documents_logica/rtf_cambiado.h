#pragma once
// Damaged copies of an RTF text, for the reader's tests and its benchmark.
#include <cstddef>
#include <random>
#include <string>

namespace prueba {

// `bytes` with one to twenty bytes changed, added or removed at random past
// its first five; braces and backslashes are common in the changes.
inline std::string CambiarAlAzar(std::string bytes, std::mt19937& azar) {
  static const char kRtf[] = "{}\\'*0123456789abu-; \r\n";
  const int cambios = 1 + static_cast<int>(azar() % 20);
  for (int c = 0; c < cambios && !bytes.empty(); ++c) {
    const std::size_t pos = 5 + azar() % (bytes.size() - 5);
    const char nuevo = azar() % 2 ? kRtf[azar() % (sizeof kRtf - 1)] : static_cast<char>(azar());
    switch (azar() % 3) {
      case 0: bytes[pos] = nuevo; break;
      case 1: bytes.insert(bytes.begin() + static_cast<std::ptrdiff_t>(pos), nuevo); break;
      default: bytes.erase(pos, 1 + azar() % 8); break;
    }
  }
  return bytes;
}

}  // namespace prueba
