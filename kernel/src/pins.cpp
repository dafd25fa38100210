#include "pins.h"

#include "kernel_state.h"
#include "zkEx.h"

namespace korvund {
namespace {

// The pin table as 32-bit integers and their number; empty without a usable table.
struct TableView {
  const int32_t* values = nullptr;
  uint32_t count = 0;
};

TableView table() {
  SAFEARRAY* pt = kernel().pinTable;
  if (pt == nullptr || pt->pvData == nullptr) return {};
  if (pt->cDims != 1 || pt->cbElements != sizeof(int32_t)) throw new zkKnlEx("Bitte überprüfen Sie Ihre Daten!");
  return {static_cast<const int32_t*>(pt->pvData), SafeArrayElementCount(pt)};
}

int32_t pinCount(uint32_t which) {
  const TableView t = table();
  if (t.count < 2) return 0;
  return t.values[which] > 0 ? t.values[which] : 0;
}

// Pair `pair` of the table; a table too short for it is refused rather than read past its end.
PinSlot pairAt(uint32_t pair) {
  const TableView t = table();
  if (2 * static_cast<uint64_t>(pair) + 1 >= t.count) throw new zkKnlEx("Bitte überprüfen Sie Ihre Daten!");
  return {t.values[2 * pair], t.values[2 * pair + 1]};
}

}  // namespace

int32_t inputPinCount() { return pinCount(0); }
int32_t outputPinCount() { return pinCount(1); }

PinSlot inputPin(LONG pin) {
  if (pin < 0 || pin >= inputPinCount()) throw new zkKnlEx("Der Input-Pin \"%d\" exisistiert nicht!", pin + 1);
  return pairAt(1 + static_cast<uint32_t>(pin));
}

PinSlot outputPin(LONG pin) {
  if (pin < 0 || pin >= outputPinCount()) throw new zkKnlEx("Der Output-Pin \"%d\" exisistiert nicht!", pin + 1);
  return pairAt(1 + static_cast<uint32_t>(inputPinCount()) + static_cast<uint32_t>(pin));
}

void checkType(int32_t type) {
  if (type < zkBYTE || type > zkDOUBLE) throw new zkKnlEx("Der angegebene Datentyp ist kein Standard \"zk-Typ\"!");
}

zkDataStream& inputStream(LONG pin) {
  const PinSlot slot = inputPin(pin);
  if (slot.stream < 0) throw new zkKnlEx("Der Input-Pin \"%d\" ist nicht verbunden!", pin + 1);
  return kernel().streams[static_cast<UINT>(slot.stream)];
}

zkDataStream& outputStream(LONG pin) {
  const PinSlot slot = outputPin(pin);
  if (slot.stream < 0) throw new zkKnlEx("Der Output-Pin \"%d\" ist nicht verbunden!", pin + 1);
  return kernel().streams.GetDS(static_cast<UINT>(slot.stream), slot.type);
}

UINT currentMatrixIndex() {
  const int32_t m = kernel().currentMatrix;
  if (m < 0) throw new zkKnlEx("Die Matrixnummer %d ist ungültig!", m);
  return static_cast<UINT>(m);
}

zkDataObject& currentInputMatrix() { return inputStream(kernel().currentPin)[currentMatrixIndex()]; }

zkDataObject& currentOutputMatrix() { return outputStream(kernel().currentPin)[currentMatrixIndex()]; }

zkDataObject& typedInputMatrix() {
  const LONG pin = kernel().currentPin;
  const int32_t type = inputPin(pin).type;
  checkType(type);
  zkDataObject& m = currentInputMatrix();
  checkElementsMatch(m, type, pin);
  return m;
}

void checkElementsMatch(const zkDataObject& m, int32_t pinType, LONG pin) {
  if (m.Count() > 0 && m.GetDataType() != pinType)
    throw new zkKnlEx("Die Daten am %d. Input-Pin haben nicht den Datentyp des Pins.", pin + 1);
}

}  // namespace korvund
