// The window speaks Russian whatever the system's locale: Qt's own Russian translations (qtbase_ru.qm of
// Debian's qt6-translations-l10n) for the standard buttons, the file dialogs and the text menus, and
// Russian as the default locale (so the file dialogs' sizes and dates are written the Russian way).
#pragma once

namespace quandel {

// Installs them into the running application, once; later calls do nothing. Returns whether Qt's
// translations were found (without them the standard texts stay in English, nothing else changes).
bool InstallRussianTranslations();

}  // namespace quandel
