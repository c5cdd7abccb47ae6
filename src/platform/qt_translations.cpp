/*
 * Keeps at most one Qt catalogue installed in the running application. A switch removes the old
 * catalogue first and records the new one only once it has loaded, so a failed switch leaves Qt in
 * English. The record includes the application object, so asking for the same language under a new
 * application loads it again.
 */
#include "platform/qt_translations.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QString>
#include <QTranslator>
#include <memory>

namespace valdoran {

namespace {

struct TQtCatalogue {
    std::unique_ptr<QTranslator> translator;
    std::string language;
    const QCoreApplication* app = nullptr;  // the application it is installed in
};

TQtCatalogue& Catalogue() {
    static TQtCatalogue catalogue;
    return catalogue;
}

void Remove() {
    TQtCatalogue& c = Catalogue();
    // The translator is taken out only if its application is still the current one; otherwise just
    // the record is dropped.
    if (c.translator && c.app && c.app == QCoreApplication::instance())
        QCoreApplication::removeTranslator(c.translator.get());
    c.translator.reset();
    c.language.clear();
    c.app = nullptr;
}

}  // namespace

bool UseQtTranslations(std::string_view language) {
    TQtCatalogue& c = Catalogue();
    if (c.translator && c.language == language && c.app == QCoreApplication::instance())
        return true;
    Remove();
    // The removal above has already brought English back, so this succeeds even without an
    // application.
    if (language.empty() || language == "en") return true;
    if (!QCoreApplication::instance()) return false;
    auto translator = std::make_unique<QTranslator>();
    const QString name = QStringLiteral("qtbase_") + QString::fromUtf8(language.data(),
                                                                      qsizetype(language.size()));
    if (!translator->load(name, QLibraryInfo::path(QLibraryInfo::TranslationsPath))) return false;
    QCoreApplication::installTranslator(translator.get());
    c.translator = std::move(translator);
    c.language = std::string(language);
    c.app = QCoreApplication::instance();
    return true;
}

std::string QtTranslationsLanguage() {
    return Catalogue().language;
}

}  // namespace valdoran
