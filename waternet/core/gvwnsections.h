#pragma once
// The network's named list of cross-sections, stored in the water-network
// document as one compressed byte array.
#include "gvwnsection.h"

#include <QByteArray>
#include <QDataStream>
#include <QStringList>

class GVWATERNETCORE_EXPORT GvWNSections
{
public:
    int count() const { return int(m_sections.size()); }
    // First section of that name; -1 when none.
    int indexOf(QString name) const;
    QList<int> names2Index(QList<QString> names) const;
    // Indexes must be in range.
    QList<QString> Index2names(QList<int> ids) const;
    QStringList getNames() const;

    void addSection(GvWNSection s) { m_sections.append(std::move(s)); }
    // Before section i; an index beyond the list appends.
    void insertSection(int i, GvWNSection s);
    // Owned by the list, valid until it changes; the index must be in range.
    GvWNSection* getSection(int i) { return &m_sections[i]; }
    const GvWNSection* getSection(int i) const { return &m_sections.at(i); }
    // First section of that name; null when none.
    GvWNSection* getSection(QString name);
    void removeAt(int i);

    // The compressed list stream.
    QByteArray toByteArray() const;
    // Replaces the list from toByteArray's form and returns the form's size;
    // an empty form empties the list and returns 0. A form that does not
    // decode whole returns -1 and leaves the list unchanged.
    int fromByteArray(const QByteArray& blob);

    // Fewest bytes of one section record in the list stream.
    static constexpr qint64 minSectionBytes = 5 * 4 + 5 * 8 + 8 * 4 + 4;

private:
    void stream_save(QDataStream* s) const;
    bool stream_read(QDataStream* s);

    QList<GvWNSection> m_sections;
};
