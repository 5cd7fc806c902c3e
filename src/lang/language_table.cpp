#include "lang/language_table.h"

#include <array>

namespace velk {
namespace {

// "Load List…" in English ends in one ellipsis character; every other caption, the Russian one
// included, ends in three full stops. The Russian status words carry their own colon. The English
// menu titles carry the access keys the menu bar is built with (Alt+F, Alt+O, Alt+H), so
// switching back to English gives the window it started as.
constexpr std::array<TLanguageEntry, 51> kTable = {{
    {"miVelkLng", u"velk.lng", nullptr},
    {"miFile", u"&File", u"Файл"},
    {"miLoadList", u"Load List\u2026", u"Загрузить список..."},
    {"miAddFiles", u"Add Files...", u"Добавить файлы..."},
    {"miAddFolder", u"Add Folder...", u"Добавить папку..."},
    {"miRefreshAll", u"Refresh All", u"Обновить все"},
    {"miSaveAs", u"Save As...", u"Сохранить как..."},
    {"miSelectVerified", u"Select Verified", u"Выделить проверенные"},
    {"miSelectFailed", u"Select Failed", u"Выделить ошибочные"},
    {"miSelectDuplicates", u"Select Duplicates", u"Выделить дубликаты"},
    {"miSelectAll", u"Select All", u"Выделить все"},
    {"miInvertSelection", u"Invert Selection", u"Обратить выделение"},
    {"miClearAll", u"Clear All", u"Удалить все"},
    {"miExit", u"Exit", u"Выход"},
    {"miOptions", u"&Options", u"Параметры"},
    {"miAlwaysOnTop", u"Always on Top", u"Всегда поверх других окон"},
    {"miUppercaseHashes", u"Uppercase Hashes", u"Хеши в верхнем регистре"},
    {"miExactSizes", u"Exact Sizes", u"Показывать точные размеры"},
    {"miSortByHash", u"Sort by Hash", u"Сортировать по хешу"},
    {"miEnableMT", u"Enable Multithreading", u"Включить многопоточность"},
    {"miShowToolbar", u"Show Toolbar", u"Показывать панель инструментов"},
    {"miShowEncoding", u"Show Encoding", u"Показывать кодировку"},
    {"miShowGridlines", u"Show Gridlines", u"Показывать разделители"},
    {"miBandedRows", u"Banded Rows", u"Чередующиеся строки"},
    {"miFont", u"Font...", u"Шрифт..."},
    {"miColors", u"Colors", u"Цвета"},
    {"miLanguage", u"Language", u"Язык"},
    {"miHelp", u"&Help", u"Справка"},
    {"miHomepage", u"VELK Homepage", u"Сайт VELK"},
    {"miAbout", u"About VELK", u"О программе"},
    {"miOpen", u"Open", u"Открыть"},
    {"miShowInFolder", u"Show in Folder", u"Показать в папке"},
    {"miCopy", u"Copy", u"Скопировать"},
    {"miCopyPath", u"Copy Path", u"Скопировать путь"},
    {"miPaste", u"Paste", u"Вставить"},
    {"miSearchOnVirusTotal", u"Search on VirusTotal", u"Поиск на VirusTotal"},
    {"miRemove", u"Remove", u"Удалить"},
    {"miMoveToRecycleBin", u"Move to Recycle Bin", u"Переместить в корзину"},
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
}};

}  // namespace

std::span<const TLanguageEntry> LanguageTable() { return kTable; }

}  // namespace velk
