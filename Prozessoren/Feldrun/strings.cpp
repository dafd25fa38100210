#include "strings.hpp"

#include <algorithm>
#include <iterator>

#include "zkNMessages.h"

namespace feldrun {

namespace {

struct Entry {
  uint32_t id;
  const char* text;
};

// Sorted by number.
constexpr Entry kTable[] = {
    {1001, "Abbrechen"},
    {1002, "Cancel"},
    {1011, "Objektextraktion"},
    {1012, "Objectextraction"},
    {1021, "Merkmalsextraktion"},
    {1022, "Featureextraction"},
    {1031, "Objekte:"},
    {1032, "Objects:"},
    {1041, "Merkmale:"},
    {1042, "Features:"},
    {1051, "Einzelne Objekte müssen durch Semikola und Objektbereiche durch Bindestrich getrennt werden, wie z.B.: 1;3;6-9"},
    {1052, "Einzelne Objekte müssen durch Semikola und Objektbereiche durch Bindestrich getrennt werden, wie z.B.: 1;3;6-9 !!!Englisch!!!"},
    {1061, "Einzelne Merkmale müssen durch Semikola und Merkmalsbereiche durch Bindestrich getrennt werden, wie z.B.: 1;3;6-9"},
    {1062, "Einzelne Merkmale müssen durch Semikola und Merkmalsbereiche durch Bindestrich getrennt werden, wie z.B.: 1;3;6-9 !!!Englisch!!!"},
    {1071, "Umgekehrte Auswahl"},
    {1072, "Inverse Selection"},
    {1081, "Trennen Sie bitte einzelne Objekte durch Semikola und Objektbereiche durch Bindestrich, wie z.B.: 0;3;6-9!"},
    {1082, "Einzelne Objekte müssen durch Semikola und Objektbereiche durch Bindestrich getrennt werden, wie z.B.: 0;3;6-9 !!!Englisch!!!"},
    {1091, "Trennen Sie bitte einzelne Merkmale durch Semikola und Mekmalsbereiche durch Bindestrich, wie z.B.: 0;3;6-9!"},
    {1092, "Einzelne Merkmale müssen durch Semikola und Merkmalsbereiche durch Bindestrich getrennt werden, wie z.B.: 1;3;6-9 !!!Englisch!!!"},
    {2001, "Die Standardparameter konnten nicht ordnungsgemäß gesetzt werden."},
    {2002, "It isn't possible to set the parameter."},
    {2011, "Die Parameter konnten nicht ordnungsgemäß gelesen werden."},
    {2012, "The parameters could not be read properly."},
};

}  // namespace

const char* text(uint32_t id) {
  const auto it = std::lower_bound(std::begin(kTable), std::end(kTable), id,
                                   [](const Entry& e, uint32_t n) { return e.id < n; });
  return it != std::end(kTable) && it->id == id ? it->text : "";
}

const char* localText(TextId base) { return text(base + static_cast<uint32_t>(zkNMessages::zkGetLanguage())); }

}  // namespace feldrun
