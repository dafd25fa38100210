#include "Zentrov/OutputView.h"

#include "Zentrov/ComProcessor.h"
#include "protocol.h"

namespace zentrov {

OutputView::~OutputView() = default;

QTextEdit* OutputView::RichText() { RaiseNotSupported("Text"); }
void OutputView::ZOrder(int32_t) { RaiseNotSupported("ZOrder"); }
void OutputView::Reset() { RaiseNotSupported("Reset"); }
std::string OutputView::Start() { RaiseNotSupported("Start"); }
void OutputView::Show() { RaiseNotSupported("Show"); }
void OutputView::LoadPic(const std::string&, bool) { RaiseNotSupported("LoadPic"); }
QTextEdit* OutputView::txtOut() { RaiseNotSupported("txtOut"); }

ComProcessor::~ComProcessor() = default;

}  // namespace zentrov
