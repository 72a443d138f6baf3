#include "gvitemvisible.h"

#include <memory>
#include <vector>

QMap<QString, bool*> GvItemVisible::vs;

namespace {

// Owner of the current arrays; vs only points into them.
std::vector<std::unique_ptr<bool[]>>& arrays()
{
    static std::vector<std::unique_ptr<bool[]>> owned;
    return owned;
}

bool* newAllShown()
{
    auto flags = std::make_unique<bool[]>(GvItemVisible::typeCount);
    for (int i = 0; i < GvItemVisible::typeCount; ++i)
        flags[i] = true;
    bool* raw = flags.get();
    arrays().push_back(std::move(flags));
    return raw;
}

void hide(bool* flags, std::initializer_list<int> ids)
{
    for (int id : ids)
        flags[id] = false;
}

} // namespace

void GvItemVisible::make()
{
    // 1. Drop the previous table; pointers handed out before are void now.
    vs.clear();
    arrays().clear();

    // 2. Six arrays, every type shown.
    const QStringList names = {"Any", "建模", "渗流分析", "稳定分析", "应力变形分析",
                               "水工建筑物稳定计算"};
    for (const QString& name : names)
        vs.insert(name, newAllShown());

    // 3. Hide the types that do not matter to a stage.
    hide(vs.value("渗流分析"), {16, 24, 25, 26, 27, 28, 29, 38, 39, 51, 52, 53, 54, 55, 56, 57,
                                58, 80, 481, 531});
    hide(vs.value("稳定分析"), {16, 18, 19, 20, 23, 27, 28, 30, 31, 38, 39, 110, 111, 112, 481});
    hide(vs.value("应力变形分析"), {18, 19, 20, 23, 30, 31, 51, 52, 53, 54, 55, 56, 57, 58, 80,
                                    110, 111, 112, 531});

    // 4. Post-processing views share the arrays of their analyses.
    vs.insert("渗流后处理", vs.value("渗流分析"));
    vs.insert("应力变形计算结果", vs.value("应力变形分析"));
}

bool* GvItemVisible::getVisibles(const QString& session)
{
    return vs.value(session, nullptr);
}

bool GvItemVisible::getVisible(const QString& session, int type)
{
    const bool* flags = getVisibles(session);
    if (!flags || type < 0 || type >= typeCount)
        return true;
    return flags[type];
}
