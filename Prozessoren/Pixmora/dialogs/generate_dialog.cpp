// The parameter dialogs of "Const Image" and "Lin. Farb Rampe". Both keep the number of images,
// the planes and the sizes at 1 or more: OK with a smaller count shows the first such note and
// keeps the dialog open.
#include "../generate_params.hpp"
#include "platform/qt/param_dialog.h"
#include "zkProcExports.h"

namespace {

// The labels of the number of images, X, Y and planes, at column x, in rows[k] with widths[k].
void addCountLabels(plat::qt::ParamDialog& dlg, int x, const int rows[4], const int widths[4], int height) {
  dlg.addLabel({x, rows[0], widths[0], height}, "Anzahl der Bilder:");
  dlg.addLabel({x, rows[1], widths[1], height}, "Anzahl der Pixel (X):");
  dlg.addLabel({x, rows[2], widths[2], height}, "Anzahl der Pixel (Y):");
  dlg.addLabel({x, rows[3], widths[3], height}, "Anzahl der Planes:");
}

}  // namespace

namespace pixmora {

// The parameter dialog "ConstImage": its controls exchange the fields of the parameter object,
// which must outlive the dialog.
class DConstImage : public plat::qt::ParamDialog {
 public:
  explicit DConstImage(ConstImageParams& params);
};

DConstImage::DConstImage(ConstImageParams& params) : ParamDialog("ConstImage", 186, 155) {
  pixmora::GeneratedShape& s = params.shape;
  addEdit(1008, {93, 21, 68, 13});
  addEdit(1009, {93, 53, 68, 13});
  addEdit(1010, {93, 70, 68, 13});
  addEdit(1011, {93, 87, 68, 13});
  addEdit(1012, {93, 104, 68, 13});
  addOkCancel({73, 138, 50, 14}, {133, 138, 50, 14});
  addGroupBox({3, 0, 180, 130});
  addLabel({19, 21, 25, 9}, "Scalar:");
  const int rows[4] = {53, 70, 87, 104};
  const int widths[4] = {59, 67, 69, 68};
  addCountLabels(*this, 19, rows, widths, 9);
  exchangeInt(1009, s.MCount);
  exchangeInt(1012, s.Planes);
  exchangeDouble(1008, params.scalar);
  exchangeInt(1010, s.X);
  exchangeInt(1011, s.Y);
  addCheck([&shape = s] { return shape.countNote(); });
}

}  // namespace pixmora

// Value, number of images, X, Y and planes; stored as a double and four longs on OK. Returns 1.
ZK_EXPORT(DlgConstImage) {
  plat::qt::DialogSession session;
  pixmora::ConstImageParams params;
  params.zkGetParams();
  pixmora::DConstImage dlg(params);
  if (dlg.exec() == plat::IDOK) params.zkSetParams();
  return 1;
}

namespace pixmora {

// The parameter dialog "Lineare Farbrampe": its controls exchange the fields of the parameter
// object, which must outlive the dialog.
class DImagePlane : public plat::qt::ParamDialog {
 public:
  explicit DImagePlane(ImagePlaneParams& params);
};

DImagePlane::DImagePlane(ImagePlaneParams& params) : ParamDialog("Lineare Farbrampe", 186, 149) {
  pixmora::GeneratedShape& s = params.shape;
  addEdit(1012, {93, 16, 80, 12});
  addEdit(1004, {93, 31, 80, 12});
  addEdit(1009, {93, 54, 80, 12});
  addEdit(1010, {93, 70, 80, 12});
  addEdit(1011, {93, 86, 80, 12});
  addEdit(1017, {93, 102, 80, 12});
  addOkCancel({73, 132, 50, 14}, {133, 132, 50, 14});
  addGroupBox({3, 0, 180, 125});
  addLabel({18, 16, 74, 8}, "Schrittweite:");
  addLabel({18, 31, 74, 8}, "Offset:");
  const int rows[4] = {54, 70, 86, 102};
  const int widths[4] = {74, 74, 74, 74};
  addCountLabels(*this, 17, rows, widths, 8);
  exchangeInt(1009, s.MCount);
  exchangeDouble(1004, params.Offset);
  exchangeInt(1017, s.Planes);
  exchangeDouble(1012, params.Slope);
  exchangeInt(1010, s.X);
  exchangeInt(1011, s.Y);
  addCheck([&shape = s] { return shape.countNote(); });
}

}  // namespace pixmora

// Slope, offset, number of images, X, Y and planes; stored as two doubles and four longs on OK.
// Returns 1.
ZK_EXPORT(DlgImagePlane) {
  plat::qt::DialogSession session;
  pixmora::ImagePlaneParams params;
  params.zkGetParams();
  pixmora::DImagePlane dlg(params);
  if (dlg.exec() == plat::IDOK) params.zkSetParams();
  return 1;
}
