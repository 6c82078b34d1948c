// An SVG file read back the way a viewer reads it: the shapes in order, each with the clip
// rectangle it is drawn under, and the clip rectangles by name.
#pragma once

#include <QByteArray>
#include <QPoint>
#include <QRect>
#include <QSize>
#include <QString>
#include <QStringList>
#include <QXmlStreamReader>
#include <map>
#include <optional>
#include <vector>

// Clip holds the rectangle of the innermost open group only, so it is empty when that group names
// no known clip, even if an outer group has one.
struct SvgShape {
  QString Name;  // rect, polyline, polygon, ellipse, text
  QXmlStreamAttributes Attributes;
  std::optional<QRect> Clip;
  QString Text;

  QString Attribute(const char* name) const { return Attributes.value(name).toString(); }
  double Number(const char* name) const { return Attribute(name).toDouble(); }
  // Expects x,y pairs parted by spaces: "1,2 3,4" gives (1,2) and (3,4). A missing or fractional
  // coordinate comes back as 0, because toInt accepts whole numbers only.
  std::vector<QPoint> Points() const {
    std::vector<QPoint> points;
    for (const QString& pair : Attribute("points").split(' ', Qt::SkipEmptyParts)) {
      const QStringList xy = pair.split(',');
      points.emplace_back(xy.value(0).toInt(), xy.value(1).toInt());
    }
    return points;
  }
};

struct SvgDocument {
  QString Error;  // empty when the whole text is well-formed XML with an <svg> root
  QSize Size;
  std::vector<SvgShape> Shapes;

  // The pointers lead into Shapes, so they hold only while this document lives and its list is not
  // changed.
  std::vector<const SvgShape*> Named(const QString& name) const {
    std::vector<const SvgShape*> found;
    for (const SvgShape& shape : Shapes)
      if (shape.Name == name) found.push_back(&shape);
    return found;
  }
};

inline QRect RectangleOf(const QXmlStreamAttributes& a) {
  return QRect(a.value("x").toInt(), a.value("y").toInt(), a.value("width").toInt(),
               a.value("height").toInt());
}

inline SvgDocument ReadSvg(const QByteArray& bytes) {
  SvgDocument document;
  std::map<QString, QRect> clips;
  std::vector<std::optional<QRect>> groups;  // the clip of every open <g>
  QString clip_being_defined;
  QXmlStreamReader xml(bytes);
  while (!xml.atEnd()) {
    xml.readNext();
    // Every <g> start pushes one entry, clipped or not, so this pop stays paired with it; the
    // reader reports an end only for an element that was opened.
    if (xml.isEndElement() && xml.name() == QStringLiteral("g")) groups.pop_back();
    if (xml.isEndElement() && xml.name() == QStringLiteral("clipPath")) clip_being_defined.clear();
    if (!xml.isStartElement()) continue;
    const QString name = xml.name().toString();
    const QXmlStreamAttributes attributes = xml.attributes();
    if (name == "svg") {
      document.Size = QSize(attributes.value("width").toInt(), attributes.value("height").toInt());
    } else if (name == "clipPath") {
      clip_being_defined = attributes.value("id").toString();
    } else if (name == "g") {
      const QString reference = attributes.value("clip-path").toString();
      // For "url(#c0)", 8 characters long, this takes 2 characters from position 5: "c0". Without
      // the attribute the id is empty, which is never a key of clips, so the group is unclipped.
      const QString id = reference.mid(5, reference.size() - 6);  // url(#id)
      groups.push_back(clips.count(id) != 0 ? std::optional<QRect>(clips[id]) : std::nullopt);
    } else if (!clip_being_defined.isEmpty() && name == "rect") {
      clips[clip_being_defined] = RectangleOf(attributes);
    } else if (name != "defs") {
      SvgShape shape{name, attributes, groups.empty() ? std::nullopt : groups.back(), QString()};
      // Reads on to the closing tag, which is why name and attributes were copied out first.
      if (name == "text") shape.Text = xml.readElementText();
      document.Shapes.push_back(shape);
    }
  }
  if (xml.hasError())
    document.Error = xml.errorString();
  else if (document.Size.isEmpty())
    document.Error = "no <svg> root";
  return document;
}
