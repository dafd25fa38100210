#include "mainwin/print_text.h"

#include <QFont>
#include <QFontMetrics>
#include <QPainter>
#include <QPrinter>

#include "Ostrakit/zkPrintJob.h"
#include "platform/automation_error.h"

namespace mainwin {

namespace {

std::string trimRight(std::string s) {
  while (!s.empty() && s.back() == ' ') s.pop_back();
  return s;
}

// Breaks a UTF-8 text into its characters.
std::vector<std::string> characters(const std::string& text) {
  std::vector<std::string> out;
  for (size_t i = 0; i < text.size();) {
    size_t n = 1;
    const auto c = static_cast<unsigned char>(text[i]);
    if (c >= 0xF0) n = 4;
    else if (c >= 0xE0) n = 3;
    else if (c >= 0xC0) n = 2;
    out.push_back(text.substr(i, n));
    i += n;
  }
  return out;
}

class Layout {
 public:
  Layout(int32_t height, int32_t lineHeight) : height_(height), lineHeight_(lineHeight) {}

  void print(const std::string& text) {
    running_ += lineHeight_;
    if (running_ > height_) {
      // The line goes to the new page, whose running height it starts.
      ++page_;
      running_ = lineHeight_;
      top_ = 0;
    }
    lines.push_back({page_, top_, text});
    top_ += lineHeight_;
  }

  std::vector<PrintedLine> lines;

 private:
  int32_t height_;
  int32_t lineHeight_;
  int32_t running_ = 0;
  int32_t page_ = 0;
  int32_t top_ = 0;
};

}  // namespace

std::vector<PrintedLine> LayoutPrintText(const std::string& text, int32_t width, int32_t height,
                                         const std::function<int32_t(const std::string&)>& measure,
                                         int32_t lineHeight) {
  Layout layout(height, lineHeight);
  const auto printLine = [&](const std::string& line) {
    if (measure(line) <= width) {
      layout.print(line);
      return;
    }
    std::vector<std::string> piece;
    const auto joined = [&piece] {
      std::string s;
      for (const std::string& c : piece) s += c;
      return s;
    };
    for (const std::string& c : characters(line)) {
      piece.push_back(c);
      if (measure(joined()) <= width) continue;
      piece.pop_back();
      if (piece.empty())
        throw plat::AutomationError(5, "Norvalis", "Ungültiger Prozeduraufruf oder ungültiges Argument");
      const std::string held = piece.back();
      piece.pop_back();
      layout.print(joined());
      piece = {held, c};
    }
    layout.print(joined());
  };

  std::string rest = text;
  for (size_t cut; (cut = rest.find("\r\n")) != std::string::npos;) {
    printLine(trimRight(rest.substr(0, cut)));
    rest = trimRight(rest.substr(cut + 2));
  }
  if (!rest.empty()) printLine(trimRight(rest));
  return layout.lines;
}

void PrintText(const std::string& text, const std::string& head) {
  ostrakit::PrintJob([&](QPrinter& printer) {
    QPainter painter;
    if (!painter.begin(&printer)) return false;
    const QRectF paper = printer.paperRect(QPrinter::DevicePixel);
    const QRectF page = printer.pageRect(QPrinter::DevicePixel);
    const double perMm = printer.resolution() / 25.4;
    const auto px = [](double v) { return static_cast<int32_t>(std::lround(v)); };
    const int32_t W = px(page.width()), H = px(page.height());
    const int32_t L = px(20 * perMm), T = px(25 * perMm);
    const int32_t R = px(20 * perMm - (paper.width() - page.width()));
    const int32_t B = px(25 * perMm - (paper.height() - page.height()));

    QFont font("Tahoma");
    font.setPointSize(12);
    font.setBold(true);
    painter.setFont(font);
    const QFontMetrics metrics(font, &printer);
    const auto measure = [&metrics](const std::string& s) {
      return metrics.horizontalAdvance(QString::fromStdString(s));
    };

    const std::string shownHead = head.substr(head.find_last_of("\\/") + 1);
    painter.drawText(QPoint((W - measure(shownHead)) / 2, T / 2 + metrics.ascent()),
                     QString::fromStdString(shownHead));
    int32_t page_ = 0;
    for (const PrintedLine& line : LayoutPrintText(text, W - L - R, H - T - B, measure, metrics.height())) {
      if (line.Page != page_) {
        printer.newPage();
        page_ = line.Page;
      }
      painter.drawText(QPoint(L, T + line.Top + metrics.ascent()), QString::fromStdString(line.Text));
    }
    return painter.end();
  });
}

}  // namespace mainwin
