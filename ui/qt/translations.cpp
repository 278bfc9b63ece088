#include "ui/qt/translations.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

namespace quandel {

bool InstallRussianTranslations() {
  static bool installed = false;
  static bool found = false;
  if (installed || !QCoreApplication::instance()) return found;
  installed = true;
  const QLocale russian(QLocale::Russian, QLocale::Russia);
  QLocale::setDefault(russian);
  auto* translator = new QTranslator(QCoreApplication::instance());  // the application owns it
  found = translator->load(russian, QStringLiteral("qtbase"), QStringLiteral("_"),
                           QLibraryInfo::path(QLibraryInfo::TranslationsPath));
  if (found)
    QCoreApplication::installTranslator(translator);
  else
    delete translator;
  return found;
}

}  // namespace quandel
