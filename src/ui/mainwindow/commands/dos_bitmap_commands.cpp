#include "ui/mainwindow/commands/dos_bitmap_commands.h"

#include <string>
#include <vector>

#include "export/resources/dos_data_lines.h"
#include "foundation/drawing/bmp_file.h"
#include "foundation/drawing/picture_files.h"
#include "foundation/files/file_io.h"
#include "foundation/files/path_map.h"
#include "foundation/files/paths.h"
#include "foundation/files/text_file.h"
#include "foundation/text/cp1252.h"
#include "foundation/text/strings.h"
#include "project/model/message_shortcuts.h"
#include "ui/framework/generic/file_choice.h"
#include "ui/framework/generic/input_dialogs.h"
#include "ui/mainwindow/commands/command_registry.h"
#include "ui/mainwindow/windows/child_window.h"

namespace valdoran {

namespace {

constexpr TCommandCode kCmdBwBitmap = 916;
constexpr TCommandCode kCmdDosBitmapConvert = 937;
constexpr TCommandCode kCmdBwBitmapDbCode = 975;

bool ReadBytes(const std::string& path, std::vector<std::uint8_t>& bytes) {
    TFile file;
    if (!file.Open(MapPath(path), TFileMode::Read)) return false;
    const std::int64_t size = file.Size();
    bytes.resize(size > 0 ? static_cast<std::size_t>(size) : 0);
    const std::size_t got = bytes.empty() ? 0 : file.Read(bytes.data(), bytes.size());
    bytes.resize(got);
    file.Close();
    return true;
}

bool WriteBytes(const std::string& path, std::string_view bytes) {
    TFile file;
    if (!file.Open(MapPath(path), TFileMode::Replace)) return false;
    file.Write(bytes);
    file.Close();
    return true;
}

}  // namespace

bool BmpToDosBitmap(TWindowRef owner, int kind, std::string& bitmapPath, std::string& targetPath) {
    // Only the monochrome format has a writer.
    if (kind != 0) {
        ShowMeldung("Für .CBM und .PBM gibt es keinen Schreiber: nur .DBM wird erzeugt"_cp);
        return false;
    }
    if (!AskOpenFileName(owner, "Bitmap", "Bitmap wählen"_cp, ".BMP", bitmapPath)) return false;
    TBitmapObject bitmap;
    int error = 0;
    LoadBitmapFile(bitmapPath, 6, bitmap, error);
    if (error != 0 || !bitmap) {
        ShowMeldung("Bitmap nicht lesbar: " + bitmapPath);
        return false;
    }
    ShowBitmapInfo(GetFileName(bitmapPath), *bitmap);
    targetPath = ReplaceFileExt(bitmapPath, ".DBM");
    if (!AskSaveFileName(owner, "DosBitmap", "DosBitmap speichern als", ".DBM", targetPath)) return false;
    std::int32_t threshold = AverageBrightness(*bitmap);
    if (threshold < 1) threshold = 1;
    if (threshold > 254) threshold = 254;
    if (!AskLongint(owner, "Hellgrenze:", "Hellgrenze:", 1, 254, threshold)) return false;
    const bool inverted = AskFrage("Bitmap invertieren?");
    if (!WriteMonoPicture(targetPath, inverted, threshold, *bitmap)) {
        ShowMeldung("Datei nicht schreibbar " + targetPath);
        return false;
    }
    return true;
}

bool DosBitmapToBmp(TWindowRef owner, std::string& sourcePath, std::string& targetPath) {
    if (!AskOpenFileName(owner, "DosBitmap", "DosBitmap laden", ".DBM;.CBM;.PBM", sourcePath))
        return false;
    TBitmapObject bitmap;
    bool ok = false;
    const std::string ext = UpperCaseStr(GetFileExtDot(sourcePath));
    if (ext == ".DBM")
        LoadMonoPicture(sourcePath, bitmap, ok, 1);
    else if (ext == ".CBM")
        LoadColorPicture(sourcePath, bitmap, ok);
    else if (ext == ".PBM")
        LoadPackedPicture(sourcePath, bitmap, ok);
    if (!ok || !bitmap) {
        ShowMeldung("DosBitmap nicht lesbar: " + sourcePath);
        return false;
    }
    targetPath = ReplaceFileExt(sourcePath, ".BMP");
    if (!AskSaveFileName(owner, "Bitmap", "Bitmap speichern", ".BMP", targetPath)) return false;
    const std::string bytes = WriteBmp(*bitmap, 24);
    if (bytes.empty() || !WriteBytes(targetPath, bytes)) {
        ShowMeldung("Datei nicht schreibbar " + targetPath);
        return false;
    }
    return true;
}

void DosBitmapConvertCommand(TWindowRef owner) {
    std::string source, target;
    if (DosBitmapToBmp(owner, source, target)) ShowMeldung("Bitmap gespeichert: " + target);
}

bool DosBitmapToDataLines(bool colour, TWindowRef owner, std::string& bitmapPath) {
    if (colour) {
        ShowMeldung("Die Farbvariante der Datenzeilen ist nicht verfügbar"_cp);
        return false;
    }
    if (!AskOpenFileName(owner, "BildDatei", "DosBitmap laden", ".DBM", bitmapPath)) return false;
    std::vector<std::uint8_t> bytes;
    if (!ReadBytes(bitmapPath, bytes)) {
        ShowMeldung("Datei nicht gefunden " + bitmapPath);
        return false;
    }
    std::string text;
    switch (DbmToDataLines(bytes, text)) {
        case TDataLinesResult::Empty:
            ShowMeldung("Die Datei ist leer: " + bitmapPath);
            return false;
        case TDataLinesResult::TooLarge:
            ShowMeldung("Das Bild ist größer als 320 x 240 Pixel und passt nicht auf den Bildschirm"_cp);
            return false;
        case TDataLinesResult::Ok: break;
    }
    std::string target = ReplaceFileExt(bitmapPath, ".TXT");
    if (!AskSaveFileName(owner, "TextDatei", "DB-Datei wählen"_cp, ".TXT", target)) return false;
    if (!WriteBytes(target, text)) {
        ShowMeldung("Datei nicht schreibbar " + target);
        return false;
    }
    return true;
}

void RegisterDosBitmapCommands(TCommandRegistry& r) {
    r.Register(TDispatcher::Child, kCmdBwBitmap, [](TACW& w, TCommandCode) {
        std::string bitmap, target;
        if (BmpToDosBitmap(w.Ref(), 0, bitmap, target)) ShowMeldung("DosBitmap gespeichert: " + target);
    });
    r.Register(TDispatcher::Main, kCmdDosBitmapConvert,
               [](TACW& w, TCommandCode) { DosBitmapConvertCommand(w.Ref()); });
    r.Register(TDispatcher::Child, kCmdBwBitmapDbCode, [](TACW& w, TCommandCode) {
        std::string path;
        if (DosBitmapToDataLines(false, w.Ref(), path)) ShowMeldung("Datenzeilen geschrieben");
    });
}

}  // namespace valdoran
