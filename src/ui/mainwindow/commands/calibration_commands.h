#pragma once
// The calibration commands of the IO variable window: "&Kalibrierung"
// shows the calibration history of the chosen scaled IO variable (view 33),
// where "&Kalibrieren" runs the guided procedure its IO type calls for (an
// analog input by measuring, an analog output by output) with its card
// initialised, "Kalibrier-Daten-Eingabe" the two-point dialog,
// "Faktor-Offset-Eingabe" the one-point dialog and "Löschen" deletes the
// newest calibration.

namespace valdoran {

class TACW;
class TCommandRegistry;
class ValdoranProgram;

// The IO variable being calibrated (0: none).
int& CalibratedIOVariable();

void StartCalibration(ValdoranProgram& program, TACW& window);
void NewCalibration(ValdoranProgram& program, TACW& window);
void CalibrateByPairs(ValdoranProgram& program, TACW& window);
void CalibrateByFactor(ValdoranProgram& program, TACW& window);
void DeleteNewestCalibrationCommand(ValdoranProgram& program, TACW& window);

// Registered after the list commands: "Löschen" in view 33 deletes the
// newest calibration, elsewhere it stays the list command.
void RegisterCalibrationCommands(TCommandRegistry& registry, ValdoranProgram& program);

}  // namespace valdoran
