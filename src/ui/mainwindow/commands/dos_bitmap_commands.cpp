/*
 * Converts Windows bitmaps into the three picture formats .DBM, .CBM and .PBM and back, and writes
 * .DBM and .CBM pictures as text data lines. The conversion functions ask for their files by
 * dialogs, report failures by a message and return false on cancel or error, so the command
 * handlers go on only after a success. The handlers share one view state, a bitmap and a picture
 * path, which has to be filled before the test view is entered and repainted. The registration at
 * the end ties the command codes to the handlers.
 */
#include "ui/mainwindow/commands/dos_bitmap_commands.h"

#include <string>
#include <vector>

#include "export/resources/dos_data_lines.h"
#include "export/resources/dos_pictures.h"
#include "foundation/drawing/bmp_file.h"
#include "foundation/drawing/picture_files.h"
#include "foundation/files/file_io.h"
#include "foundation/files/path_map.h"
#include "foundation/files/paths.h"
#include "foundation/files/text_file.h"
#include "foundation/text/cp1252.h"
#include "foundation/text/strings.h"
#include "project/model/message_shortcuts.h"
#include "foundation/messages/messages.h"
#include "foundation/numbers/real6.h"
#include "ui/framework/generic/file_choice.h"
#include "ui/framework/generic/folder_colour_font_choice.h"
#include "ui/framework/generic/input_dialogs.h"
#include "ui/mainwindow/commands/command_registry.h"
#include "ui/mainwindow/views/view_stack.h"
#include "ui/mainwindow/windows/child_window.h"

namespace valdoran {

namespace {

constexpr TCommandCode kCmdBwBitmap = 916;
constexpr TCommandCode kCmdDosBitmapConvert = 937;
constexpr TCommandCode kCmdShowDosBitmap = 943;
constexpr TCommandCode kCmdBwBitmapDbCode = 975;
constexpr TCommandCode kCmdColBitmap = 979;
constexpr TCommandCode kCmdColBitmapDbCode = 980;
constexpr std::uint16_t kViewDosBitmapTest = 532;
constexpr TMenuNumber kMenuDosBitmapTest = 171;

// Indexed by the kind passed to BmpToDosBitmap; the order must match the writers chosen there: 0
// monochrome, 1 colour, 2 packed.
constexpr const char* kDosBitmapExt[3] = {".DBM", ".CBM", ".PBM"};

// Callers set DosBitmapView() first, because the repaint requested here has to find the new
// contents.
void EnterDosBitmapTest(TACW& window, std::string_view caption) {
    EnterView(window, nullptr, kViewDosBitmapTest, kMenuDosBitmapTest, caption);
    RepaintWindow(window);
}

// The bitmap file as the test view's picture.
void LoadTestBitmap(const std::string& path) {
    TDosBitmapView& view = DosBitmapView();
    int error = 0;
    // The old bitmap goes before the load and a failed load is dropped again below, so the view
    // holds either the whole new bitmap or none; no message tells of the failure.
    view.bitmap.reset();
    LoadBitmapFile(path, 6, view.bitmap, error);
    if (error != 0) view.bitmap.reset();
}

bool ReadBytes(const std::string& path, std::vector<std::uint8_t>& bytes) {
    std::string text;
    if (!ReadWholeFile(MapPath(path), text)) return false;
    // Copying char by char into std::uint8_t turns a signed char of -1 into 255, so byte values
    // survive the detour through the string.
    bytes.assign(text.begin(), text.end());
    return true;
}

// Maps the path just as ReadBytes does, so a file written here is found again under the same name.
bool WriteBytes(const std::string& path, std::string_view bytes) { return ReplaceFileContent(MapPath(path), bytes); }

}  // namespace

TDosBitmapView& DosBitmapView() {
    // Created at the first call and kept until the program ends; all windows share this one state.
    static TDosBitmapView view;
    return view;
}

// True only once the picture is written and the view state holds it. On false the path arguments
// may already have changed: targetPath, for one, keeps the proposed name when the save dialog is
// cancelled.
bool BmpToDosBitmap(TWindowRef owner, int kind, std::string& bitmapPath, std::string& targetPath) {
    if (kind < 0 || kind > 2) return false;
    if (!AskOpenFileName(owner, "Bitmap", "Bitmap wählen"_cp, ".BMP", bitmapPath)) return false;
    TBitmapObject bitmap;
    int error = 0;
    LoadBitmapFile(bitmapPath, 6, bitmap, error);
    if (error != 0 || !bitmap) {
        ShowMeldung("Bitmap nicht lesbar: " + bitmapPath);
        return false;
    }
    ShowBitmapInfo(GetFileName(bitmapPath), *bitmap);
    const std::string ext = kDosBitmapExt[kind];
    targetPath = ReplaceFileExt(bitmapPath, ext);
    if (!AskSaveFileName(owner, "DosBitmap", "DosBitmap speichern als", ext, targetPath)) return false;
    bool written = false;
    if (kind == 0) {
        // The average brightness is only the proposal. It is clamped to the limits of the input
        // below: an all-black bitmap with average 0 proposes 1, an average of 255 proposes 254.
        std::int32_t threshold = AverageBrightness(*bitmap);
        if (threshold < 1) threshold = 1;
        if (threshold > 254) threshold = 254;
        if (!AskLongint(owner, "Hellgrenze:", "Hellgrenze:", 1, 254, threshold)) return false;
        // Answering no does not end the conversion, it just writes the picture uninverted.
        const bool inverted = AskFrage("Bitmap invertieren?");
        written = WriteMonoPicture(targetPath, inverted, threshold, *bitmap);
    } else {
        // Each pixel gets the nearest of the target's eight colours.
        written = kind == 1 ? WriteColorPicture(targetPath, *bitmap) : WritePackedPicture(targetPath, *bitmap);
    }
    if (!written) {
        ShowMeldung("Datei nicht schreibbar " + targetPath);
        return false;
    }
    // Changed only after the file is written, so a cancelled or failed conversion leaves the
    // view's former picture alone. The move comes last because the writers above still read the
    // bitmap.
    TDosBitmapView& view = DosBitmapView();
    view.bitmap = std::move(bitmap);
    view.dosPath = targetPath;
    return true;
}

bool DosBitmapToBmp(TWindowRef owner, std::string& sourcePath, std::string& targetPath) {
    if (!AskOpenFileName(owner, "DosBitmap", "DosBitmap laden", ".DBM;.CBM;.PBM", sourcePath))
        return false;
    TBitmapObject bitmap;
    bool ok = false;
    // The extension alone selects the reader, upper-cased so that "logo.dbm" works too. Any other
    // extension leaves ok false and ends in the message below.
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
    // An empty result means that no bitmap data could be made; the test comes first so that an
    // existing target is not replaced by an empty file.
    if (bytes.empty() || !WriteBytes(targetPath, bytes)) {
        ShowMeldung("Datei nicht schreibbar " + targetPath);
        return false;
    }
    return true;
}

void DosBitmapConvertCommand(TACW& window) {
    std::string source, target;
    if (!DosBitmapToBmp(window.Ref(), source, target)) return;
    // Shows the file just written, read back from disk. The picture path is cleared so that no
    // picture of an earlier command is drawn beside it.
    LoadTestBitmap(target);
    DosBitmapView().dosPath.clear();
    EnterDosBitmapTest(window, "DosbitmapConvert");
}

void ShowDosBitmap(TACW& window) {
    // The dialog works on a copy, so cancelling leaves the view's path unchanged.
    std::string path = DosBitmapView().dosPath;
    if (!AskOpenFileName(window.Ref(), "DosBitmap", "DosBitmap laden", ".DBM;.CBM;.PBM", path)) return;
    TDosBitmapView& view = DosBitmapView();
    // The bitmap belonged to the former picture and would not match the newly chosen one.
    view.bitmap.reset();
    view.dosPath = path;
    EnterDosBitmapTest(window, "dosbitmaptest");
}

bool ConvertDosBitmapFolder(TWindowRef owner, double& factor, std::string& sourceFolder,
                            std::string& targetFolder) {
    if (!AskDirectory(owner, "QuellVerz wählen"_cp, sourceFolder)) return false;
    if (!AskDirectory(owner, "ZielVerz wählen"_cp, targetFolder)) return false;
    // A factor outside the dialog's range starts as 1.0: 0.05 and 3 both become 1.0, while 0.5 is
    // kept.
    TReal6 f = TReal6::From(factor < 0.1 || factor > 1 ? 1.0 : factor);
    if (!AskRealValue(owner, "Faktor", "Faktor", 2, TReal6::From(0.1), TReal6::From(1.0), f)) return false;
    factor = static_cast<double>(f.ToExtended());
    ShowStatusText(sourceFolder + " -> " + targetFolder);
    const TFolderConversion r = ConvertDosBitmapFiles(sourceFolder, targetFolder, factor);
    // One failed file is enough for false, though the files counted in r.converted have been
    // written; the message gives both counts and the first failure.
    if (r.failed > 0) {
        ShowMeldung("Bitmaps umgewandelt: " + std::to_string(r.converted) + "  Fehler: " +
                    std::to_string(r.failed) + " (" + r.firstFailure + ")");
        return false;
    }
    ShowMeldung("Bitmaps umgewandelt: " + std::to_string(r.converted));
    return true;
}

bool DosBitmapToDataLines(bool colour, TWindowRef owner, std::string& bitmapPath) {
    const std::string ext = colour ? ".CBM" : ".DBM";
    if (!AskOpenFileName(owner, "BildDatei", "DosBitmap laden", ext, bitmapPath)) return false;
    std::vector<std::uint8_t> bytes;
    if (!ReadBytes(bitmapPath, bytes)) {
        ShowMeldung("Datei nicht gefunden " + bitmapPath);
        return false;
    }
    std::string text;
    // Converted before the target is asked for, so an empty or too large picture ends here without
    // a save dialog.
    switch (colour ? CbmToDataLines(bytes, text) : DbmToDataLines(bytes, text)) {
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
    const auto makeBitmap = [](int kind) {
        // The kind is captured by value because the handler is called long after makeBitmap has
        // returned.
        return [kind](TACW& w, TCommandCode) {
            std::string bitmap, target;
            if (!BmpToDosBitmap(w.Ref(), kind, bitmap, target)) return;
            ShowStatusText("DosBitmap gespeichert: " + target);
            EnterDosBitmapTest(w, "dosbitmaptest");
        };
    };
    r.Register(TDispatcher::Child, kCmdBwBitmap, makeBitmap(0));
    r.Register(TDispatcher::Child, kCmdColBitmap, makeBitmap(1));
    // RunHandler looks up a handler by dispatcher and code together, so each registration must
    // name the dispatcher that is to run the code.
    r.Register(TDispatcher::Main, kCmdDosBitmapConvert,
               [](TACW& w, TCommandCode) { DosBitmapConvertCommand(w); });
    r.Register(TDispatcher::Child, kCmdShowDosBitmap, [](TACW& w, TCommandCode) { ShowDosBitmap(w); });
    const auto dataLines = [](bool colour) {
        return [colour](TACW& w, TCommandCode) {
            std::string path;
            if (DosBitmapToDataLines(colour, w.Ref(), path)) ShowMeldung("Datenzeilen geschrieben");
        };
    };
    r.Register(TDispatcher::Child, kCmdBwBitmapDbCode, dataLines(false));
    r.Register(TDispatcher::Child, kCmdColBitmapDbCode, dataLines(true));
}

}  // namespace valdoran
