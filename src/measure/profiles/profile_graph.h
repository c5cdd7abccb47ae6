#pragma once
// A profile shown as a function graph: the function set made from the
// profile's definition (a curve per value column, named and united by its
// variable), and the curves sampled from the table at 9901 evenly spaced
// selectors with the profile's interpolation.

#include <array>

#include "measure/graphs/function_set.h"
#include "measure/profiles/profile_records.h"
#include "project/model/model.h"

namespace valdoran {

// The set for profile d: X step xStep in "s", curves 0..count − 2 (at most
// 8) with the names and units of columns 2.. (curve 0's unit "*"), grouped
// by unit, indices 0..the last row.
void MakeProfilGrafik(const ProjectModel& m, const TProgParamRec& program,
                      const TProfilparamRec& d, TFunktionsgrafikRec& set, Extended xStep);

// selected[c] for the columns 2..20 to show (at most 8 of them, in column
// order into series 0, 1, ...); the selectors from row 0 to row lastRow
// sampled at 9901 points.
void SampleProfilGrafik(const TProfilparamRec& d, const TProfilDaten& t,
                        const std::array<bool, kProfilMaxSpalten + 1>& selected, int lastRow,
                        TFunktionsreihen& series, TFunktionsgrafikRec& set);

}  // namespace valdoran
