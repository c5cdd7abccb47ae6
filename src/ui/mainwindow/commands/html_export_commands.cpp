/*
 * Exports the current data set of a visualisation window as an HTML page around one PNG picture.
 * All questions come first; then the set is painted into a bitmap off the screen, and folder,
 * picture, images and page are written in that order, so the page is not written unless its
 * picture was. Painting uses the shared Output target, which is switched to the bitmap and back
 * again. A failure ends the export with a message and leaves in place what was written before it.
 */
#include "ui/mainwindow/commands/html_export_commands.h"

#include <QBuffer>
#include <QImage>

#include <algorithm>

#include "engine/program/program_startup.h"
#include "export/html/html_images.h"
#include "foundation/drawing/text_screen.h"
#include "foundation/files/file_io.h"
#include "foundation/files/file_operations.h"
#include "foundation/files/path_map.h"
#include "foundation/files/paths.h"
#include "foundation/text/cp1252.h"
#include "project/model/message_shortcuts.h"
#include "platform/qt_canvas.h"
#include "ui/framework/generic/file_choice.h"
#include "ui/mainwindow/commands/command_registry.h"
#include "ui/mainwindow/run/visu_frame_view.h"
#include "ui/mainwindow/windows/child_window.h"
#include "visu/frame/visu_frame.h"

namespace valdoran {

namespace {

constexpr TCommandCode kCmdExportVisuHtml = 890;
constexpr int kFallbackWidth = 800;
constexpr int kFallbackHeight = 600;

// Works in a single pass, so the ampersands of inserted entities are not escaped again. Bytes
// above 127 pass unchanged.
std::string Escaped(const std::string& text) {
    std::string out;
    for (const char c : text) {
        switch (c) {
            case '&': out += "&amp;"; break;
            case '<': out += "&lt;"; break;
            case '>': out += "&gt;"; break;
            case '"': out += "&quot;"; break;
            default: out += c;
        }
    }
    return out;
}

bool WriteBytes(const std::string& path, std::string_view bytes) { return ReplaceFileContent(MapPath(path), bytes); }

}  // namespace

std::string HtmlPageText(const std::string& title, const std::string& folderName, const std::string& picture,
                         int width, int height) {
    // The charset has to match the strings, which go into the file byte for byte; text in another
    // encoding would need another declaration here.
    std::string page = "<!DOCTYPE html>\r\n<html>\r\n<head>\r\n<meta charset=\"windows-1252\">\r\n";
    page += "<title>" + Escaped(title) + "</title>\r\n</head>\r\n<body>\r\n";
    // The picture's address is relative to the page, so page and folder can be moved together.
    page += "<img src=\"" + Escaped(folderName + "/" + picture) + "\" width=\"" + std::to_string(width) +
            "\" height=\"" + std::to_string(height) + "\" alt=\"" + Escaped(title) + "\">\r\n";
    page += "</body>\r\n</html>\r\n";
    return page;
}

void ExportVisuHtml(ValdoranProgram& p, TACW& window) {
    // Any group other than 2 is treated as group 1.
    const int group = window.visuGroup == 2 ? 2 : 1;
    VisuDatensatzSlot* set = p.VisuSets().Current(group);
    if (set == nullptr) {
        ShowMeldung("Keine Visualisierung vorhanden");
        return;
    }
    const int count = p.VisuSets().ElementCount(group);
    if (CountTopLevel3DRefs(*set, count) > 0 &&
        !AskFrage("Die 3D-Elemente der Visu können nicht als HTML-Datei exportiert werden! Visu dennoch exportieren?"_cp))
        return;
    std::string file = p.Session().base + ".htm";
    if (!AskSaveFileName(window.Ref(), "HTML-Datei", "HTML-Datei erzeugen", ".htm", file)) return;
    // For "C:\P\Anlage.htm" the name is "Anlage-Dateien" and the folder "C:\P\Anlage-Dateien\".
    // The page refers to the name, the file operations need the full path.
    const std::string folderName = GetFileNameBare(file) + "-Dateien";
    const std::string folder = GetFileDir(file) + folderName + "\\";
    if (!AskFrage("HTML-DATEI erzeugen?")) return;

    // The visualisation drawn as the window shows it, into a picture.
    TPoint size = window.ClientSize();
    // If either side is below 16 pixels, both are replaced, giving 800 x 600 rather than a mixture
    // such as 800 x 10.
    if (size.x < 16 || size.y < 16) size = {kFallbackWidth, kFallbackHeight};
    std::unique_ptr<IBitmap> picture = NewBitmap(size.x, size.y);
    if (!picture || picture->Canvas() == nullptr) {
        ShowMeldung("Keine Zeichenfläche für die HTML-Datei"_cp);
        return;
    }
    // The painter draws into whatever target is set, so the old one is kept and put back straight
    // after. A return between the two switches would leave Output pointing at a bitmap that is
    // destroyed with this function.
    const TOutputTarget saved = Output;
    SetOutputTarget(picture->Canvas(), size.x, size.x);
    PaintVisuRunFrame(window, p);
    SetOutputTarget(saved.canvas, saved.controlClientWidth, saved.window.clientRight);

    if (ForceDirectory(folder) == 0) {
        ShowMeldung("Verzeichnis nicht erzeugt: " + folder);
        return;
    }
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    // The picture is encoded in memory first; if that fails, the second half of the condition does
    // not run and no picture file is written.
    if (!ImageOfBitmap(*picture).save(&buffer, "PNG") ||
        !WriteBytes(folder + "visu.png", std::string_view(png.constData(), static_cast<std::size_t>(png.size())))) {
        ShowMeldung("Datei nicht schreibbar " + folder + "visu.png");
        return;
    }
    THtmlParams params;
    // Of these parameters only text1 is used below, as the page title; when it is empty the bare
    // file name takes its place.
    InitHtmlParams(p.Model().param.projektname.str(), file, TFontDesc{}, 100, params);
    // The page uses none of the row and column images.
    const int notCopied = CopyHtmlImages(false, THtmlImageUse{}, p.Session().programFolder, folder);
    if (!WriteBytes(file, HtmlPageText(params.text1.empty() ? GetFileNameBare(file) : params.text1, folderName,
                                       "visu.png", size.x, size.y))) {
        ShowMeldung("Datei nicht schreibbar " + file);
        return;
    }
    ShowMeldung("HTML-Datei erzeugt: " + file +
                (notCopied > 0 ? " (" + std::to_string(notCopied) + " Bilder nicht kopiert)" : std::string()));
}

void RegisterHtmlExportCommands(TCommandRegistry& r, ValdoranProgram& program) {
    ValdoranProgram* p = &program;
    r.Register(TDispatcher::Child, kCmdExportVisuHtml, [p](TACW& w, TCommandCode) { ExportVisuHtml(*p, w); });
}

}  // namespace valdoran
