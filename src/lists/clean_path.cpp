/*
 * Tidies a path as text by dropping empty and "." steps, and returns the given path itself
 * whenever it already has none of these.
 */
#include "lists/clean_path.h"

#include <QStringList>

namespace velk {
namespace {

bool IsClean(const QString& path) {
  return !path.contains(u"//") && !path.contains(u"/./") && !path.endsWith(u"/.") && !path.startsWith(u"./") &&
         path != u".";
}

}  // namespace

QString CleanPath(const QString& path) {
  if (IsClean(path)) return path;  // nearly every path: no copy
  // Splitting on "/" while skipping empty parts removes doubled separators, and "." steps are
  // dropped here: "/a//b/./c" keeps a, b and c, joined to "a/b/c" and given back its leading "/".
  QStringList kept;
  for (const QString& step : path.split(u'/', Qt::SkipEmptyParts))
    if (step != u".") kept.append(step);
  QString cleaned = kept.join(u'/');
  if (path.startsWith(u'/')) cleaned.prepend(u'/');
  const bool folder = path.endsWith(u'/') || path.endsWith(u"/.") || path == u".";
  // A folder keeps one trailing "/" unless no step is left: "/a/." gives "/a/", while "./" gives
  // the empty text and "/." gives "/".
  if (folder && !kept.isEmpty()) cleaned += u'/';
  return cleaned;
}

}  // namespace velk
