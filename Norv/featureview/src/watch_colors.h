#pragma once
// RGB longs (red in the lowest byte) and system colours (0x80000000 + index) as Qt colours.
#include <QApplication>
#include <QColor>
#include <QPalette>
#include <cstdint>

namespace featureview {

inline QColor toQColor(int32_t c) {
  const uint32_t u = static_cast<uint32_t>(c);
  if (u & 0x80000000u) {
    const QPalette pal = QApplication::palette();
    switch (u & 0xFFu) {
      case 5: return pal.color(QPalette::Base);         // window background
      case 8: return pal.color(QPalette::Text);         // window text
      case 15: return pal.color(QPalette::Button);      // button face
      case 16: return pal.color(QPalette::Dark);        // button shadow
      case 20: return pal.color(QPalette::Light);       // button highlight
      default: return pal.color(QPalette::Window);
    }
  }
  return QColor(static_cast<int>(u & 0xFF), static_cast<int>((u >> 8) & 0xFF), static_cast<int>((u >> 16) & 0xFF));
}

// The colour as a 32-bit ARGB value for writing pixels directly.
inline uint32_t toArgb(int32_t c) { return toQColor(c).rgb(); }

}  // namespace featureview
