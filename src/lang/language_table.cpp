#include "lang/language_table.h"

namespace velk {
namespace {

// The English captions of commands are the window's, in its command table; the other English
// texts are here. The Russian captions end in three full stops. The Russian status words carry
// their own colon. The English menu titles carry the access keys the menu bar is built with
// (Alt+F, Alt+O, Alt+H), so switching back to English gives the window it started as. Every
// Russian caption of a menu has an access key, none taken twice in one menu (the File menu, the
// Options menu, the popup menu); a language file may give its captions without any.
//
// The first 51 keys are the ones language files have always named; later keys come after them.
// A counted text has three keys: the form for one ("sbFile"), the form for a few ("sbFilesFew":
// 2 to 4, 22 to 24, ... in Russian) and the form for many ("sbFiles"); which one a count takes
// follows the language code "lgCode" (see lang/plural.h). English never takes the few form, but
// gives it so that a language file without it reads correctly. "%1" stands for the number.
constexpr TLanguageEntry kTable[] = {
    {"miVelkLng", nullptr, nullptr},
    {"miFile", u"&File", u"&Файл"},
    {"miLoadList", nullptr, u"&Загрузить список..."},
    {"miAddFiles", nullptr, u"&Добавить файлы..."},
    {"miAddFolder", nullptr, u"Добавить &папку..."},
    {"miRefreshAll", nullptr, u"О&бновить все"},
    {"miSaveAs", nullptr, u"&Сохранить как..."},
    {"miSelectVerified", nullptr, u"Выделить п&роверенные"},
    {"miSelectFailed", nullptr, u"Выделить о&шибочные"},
    {"miSelectDuplicates", nullptr, u"Выделить д&убликаты"},
    {"miSelectAll", nullptr, u"Выделить &все"},
    {"miInvertSelection", nullptr, u"Обра&тить выделение"},
    {"miClearAll", nullptr, u"Удалить вс&е"},
    {"miExit", nullptr, u"Вы&ход"},
    {"miOptions", u"&Options", u"&Параметры"},
    {"miAlwaysOnTop", nullptr, u"Всегда по&верх других окон"},
    {"miUppercaseHashes", nullptr, u"Хеши в верхнем &регистре"},
    {"miExactSizes", nullptr, u"Показывать &точные размеры"},
    {"miSortByHash", nullptr, u"Сортировать по &хешу"},
    {"miEnableMT", nullptr, u"Включить &многопоточность"},
    {"miShowToolbar", nullptr, u"Показывать панель &инструментов"},
    {"miShowEncoding", nullptr, u"Показывать к&одировку"},
    {"miShowGridlines", nullptr, u"Показывать раз&делители"},
    {"miBandedRows", nullptr, u"&Чередующиеся строки"},
    {"miFont", nullptr, u"&Шрифт..."},
    {"miColors", u"&Colors", u"&Цвета"},
    {"miLanguage", u"&Language", u"&Язык"},
    {"miHelp", u"&Help", u"&Справка"},
    {"miHomepage", nullptr, u"&Сайт VELK"},
    {"miAbout", nullptr, u"&О программе"},
    {"miOpen", nullptr, u"Отк&рыть"},
    {"miShowInFolder", nullptr, u"Показать в &папке"},
    {"miCopy", nullptr, u"&Скопировать"},
    {"miCopyPath", nullptr, u"Скопировать пу&ть"},
    {"miPaste", nullptr, u"&Вставить"},
    {"miSearchOnVirusTotal", nullptr, u"По&иск на VirusTotal"},
    {"miRemove", nullptr, u"&Удалить"},
    {"miMoveToRecycleBin", nullptr, u"Переместить в &корзину"},
    {"cbAlgorithm", u"Algorithm", u"Алгоритм"},
    {"cbEncoding", u"Encoding", u"Кодировка"},
    {"lcName", u"Name", u"Имя"},
    {"lcTarget", u"Target", u"Цель"},
    {"lcSize", u"Size", u"Размер"},
    {"lcType", u"Type", u"Тип"},
    {"lcModified", u"Modified", u"Изменен"},
    {"lcPath", u"Path", u"Путь"},
    {"sbLoading", u"Loading...", u"Загрузка..."},
    {"sbSelected", u"Selected", u"Выбрано:"},
    {"sbTotal", u"Total", u"Всего:"},
    {"sbFile", u"file", u"файл"},
    {"sbFiles", u"files", u"файлов"},
    {"lgCode", u"en", u"ru"},
    {"miStop", nullptr, u"Остановить"},
    {"stVerified", u"Verified", u"Проверен"},
    {"stFailed", u"Failed", u"Не совпадает"},
    {"stError", u"Could not be read", u"Не удалось прочитать"},
    {"sbFilesFew", u"files", u"файла"},
    // English says "1 bytes", as the size texts always have.
    {"szByte", u"bytes", u"байт"},
    {"szBytesFew", u"bytes", u"байта"},
    {"szBytes", u"bytes", u"байт"},
    {"szKB", u"KB", u"КБ"},
    {"szMB", u"MB", u"МБ"},
    {"szGB", u"GB", u"ГБ"},
    {"szTB", u"TB", u"ТБ"},
    {"szPB", u"PB", u"ПБ"},
    {"szEB", u"EB", u"ЭБ"},
    {"tbToolbar", u"Toolbar", u"Панель инструментов"},
    {"dlgChecksumLists", u"Checksum lists", u"Списки контрольных сумм"},
    {"dlgAllFiles", u"All Files", u"Все файлы"},
    {"dlgGnuList", u"GNU checksum list", u"Список контрольных сумм GNU"},
    {"ntOtherLine", u"%1 line is not a checksum line", u"%1 строка не является строкой контрольной суммы"},
    {"ntOtherLinesFew", u"%1 lines are not checksum lines", u"%1 строки не являются строками контрольных сумм"},
    {"ntOtherLines", u"%1 lines are not checksum lines", u"%1 строк не являются строками контрольных сумм"},
    {"ntOutsideLine", u"%1 line outside the signed text is ignored", u"%1 строка вне подписанного текста пропущена"},
    {"ntOutsideLinesFew", u"%1 lines outside the signed text are ignored",
     u"%1 строки вне подписанного текста пропущены"},
    {"ntOutsideLines", u"%1 lines outside the signed text are ignored", u"%1 строк вне подписанного текста пропущено"},
    {"dlgFontColor", u"Font Color", u"Цвет шрифта"},
    {"miFollowSelection", nullptr, u"Следить за выделенным те&кстом"},
    {"ntMatchName", u"The clipboard's digest matches %1", u"Хеш из буфера обмена совпадает с %1"},
    {"ntMatchFile", u"The clipboard's digest matches %1 file", u"Хеш из буфера обмена совпадает с %1 файлом"},
    {"ntMatchFilesFew", u"The clipboard's digest matches %1 files", u"Хеш из буфера обмена совпадает с %1 файлами"},
    {"ntMatchFiles", u"The clipboard's digest matches %1 files", u"Хеш из буфера обмена совпадает с %1 файлами"},
    {"ntMatchNone", u"The clipboard's digest matches no file", u"Хеш из буфера обмена не совпадает ни с одним файлом"},
    {"dlgLongPaths", u"These paths are longer than the system takes (%1 bytes) and were left out:",
     u"Эти пути длиннее, чем допускает система (%1 байт), и не были добавлены:"},
    {"dlgNoThread", u"The files could not be added: the system started no thread to add them.",
     u"Файлы не добавлены: системе не удалось запустить поток для их добавления."},
    // The verdict panel; Russian names the files, its verb before the number.
    {"sbVerifiedFile", u"%1 verified", u"проверен %1 файл"},
    {"sbVerifiedFilesFew", u"%1 verified", u"проверены %1 файла"},
    {"sbVerifiedFiles", u"%1 verified", u"проверено %1 файлов"},
    {"sbFailedFile", u"%1 failed", u"не совпал %1 файл"},
    {"sbFailedFilesFew", u"%1 failed", u"не совпали %1 файла"},
    {"sbFailedFiles", u"%1 failed", u"не совпало %1 файлов"},
    {"sbUnreadFile", u"%1 could not be read", u"не удалось прочитать %1 файл"},
    {"sbUnreadFilesFew", u"%1 could not be read", u"не удалось прочитать %1 файла"},
    {"sbUnreadFiles", u"%1 could not be read", u"не удалось прочитать %1 файлов"},
    {"sbNotComputedFile", u"%1 not computed", u"%1 файл не вычислен"},
    {"sbNotComputedFilesFew", u"%1 not computed", u"%1 файла не вычислены"},
    {"sbNotComputedFiles", u"%1 not computed", u"%1 файлов не вычислено"},
    // The line after the first names a question lists.
    {"dlgMoreFile", u"\u2026 and %1 more", u"\u2026 и ещё %1 файл"},
    {"dlgMoreFilesFew", u"\u2026 and %1 more", u"\u2026 и ещё %1 файла"},
    {"dlgMoreFiles", u"\u2026 and %1 more", u"\u2026 и ещё %1 файлов"},
    {"miUndo", nullptr, u"&Отменить"},
    // The question before a change of algorithm (%2, %3) or of encoding alone drops Targets.
    {"dlgDropTarget", u"The expected digest of %1 file belongs to %2. Hash with %3 and drop it?",
     u"Ожидаемая сумма %1 файла относится к %2. Вычислить %3 и удалить её?"},
    {"dlgDropTargetsFew", u"The expected digests of %1 files belong to %2. Hash with %3 and drop them?",
     u"Ожидаемые суммы %1 файлов относятся к %2. Вычислить %3 и удалить их?"},
    {"dlgDropTargets", u"The expected digests of %1 files belong to %2. Hash with %3 and drop them?",
     u"Ожидаемые суммы %1 файлов относятся к %2. Вычислить %3 и удалить их?"},
    {"dlgDropEncodedTarget", u"The expected digest of %1 file is written in %2. Hash in %3 and drop it?",
     u"Ожидаемая сумма %1 файла записана в кодировке %2. Вычислить в кодировке %3 и удалить её?"},
    {"dlgDropEncodedTargetsFew", u"The expected digests of %1 files are written in %2. Hash in %3 and drop them?",
     u"Ожидаемые суммы %1 файлов записаны в кодировке %2. Вычислить в кодировке %3 и удалить их?"},
    {"dlgDropEncodedTargets", u"The expected digests of %1 files are written in %2. Hash in %3 and drop them?",
     u"Ожидаемые суммы %1 файлов записаны в кодировке %2. Вычислить в кодировке %3 и удалить их?"},
};

}  // namespace

std::span<const TLanguageEntry> LanguageTable() { return kTable; }

}  // namespace velk
