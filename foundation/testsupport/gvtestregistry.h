#pragma once
// Registration of QtTest classes so that one program per tests/ folder runs
// them all. In a test file:
//
//     class TstGeo : public QObject { Q_OBJECT private slots: ... };
//     GV_TEST_CLASS(TstGeo)
//     #include "tst_geo.moc"
//
// Run one class with `program TstGeo [qtest options]`.
#include <QObject>
#include <QString>
#include <functional>
#include <memory>
#include <vector>

namespace gvtest {

struct Entry {
    const char* name;
    std::function<std::unique_ptr<QObject>()> make;
};

inline std::vector<Entry>& registry()
{
    static std::vector<Entry> entries;
    return entries;
}

struct Registrar {
    Registrar(const char* name, std::function<std::unique_ptr<QObject>()> make)
    {
        registry().push_back({name, std::move(make)});
    }
};

#ifdef GV_TEST_DATA_DIR
// A fixture of the tests/data folder beside the test sources.
inline QString dataPath(const QString& name)
{
    return QStringLiteral(GV_TEST_DATA_DIR "/") + name;
}
#endif

} // namespace gvtest

#define GV_TEST_CLASS(Cls) \
    static gvtest::Registrar gv_registrar_##Cls(#Cls, [] { return std::unique_ptr<QObject>(new Cls); });
