#include "designer/box_rings.h"

#include "platform/runtime/vb_runtime.h"
#include "store/box_identities.h"

#include <QHash>
#include <QSet>

namespace designer {
namespace {

constexpr int kColRCtl = 19;
constexpr int kFirstLinkCol = 19;

QString IdText(qint64 id) { return platform::NumText(double(id)); }

}  // namespace

std::vector<LinkWrite> RingLinks(const RingMember& start, const std::vector<RingMember>& selectedInIndexOrder) {
    std::vector<LinkWrite> writes;
    RingMember prev = start;
    for (const RingMember& member : selectedInIndexOrder) {
        if (member.id == start.id)
            continue;
        writes.push_back({prev.row, kColRCtl, IdText(member.id)});
        prev = member;
    }
    // Back to the start: the ring is closed.
    if (prev.row != start.row)
        writes.push_back({prev.row, kColRCtl, IdText(start.id)});
    return writes;
}

std::vector<LinkWrite> ChainLinks(const RingMember& start, const std::vector<RingMember>& selectedInIndexOrder) {
    constexpr int kColRCtl1 = 22;
    std::vector<LinkWrite> writes;
    RingMember prev = start;
    for (const RingMember& member : selectedInIndexOrder) {
        if (member.id == start.id)
            continue;
        writes.push_back({prev.row, kColRCtl1, IdText(-qint64(member.id))});
        prev = member;
    }
    return writes;
}

namespace {

// The boxes of the rows by identity, and the links between them.
class LinkGraph {
public:
    explicit LinkGraph(const std::vector<LinkRow>& rows) : rows_(rows) {
        for (size_t i = 0; i < rows.size(); ++i)
            if (const std::optional<qint64> id = store::IdentityOfText(rows[i].id)) {
                identities_.insert(*id);
                // The first row of an identity is the one links name.
                if (!byId_.contains(*id))
                    byId_.insert(*id, i);
                if (rows[i].deleted)
                    deleted_.insert(*id);
            }
    }

    bool IsDeleted(qint64 id) const { return deleted_.contains(id); }

    std::optional<store::LinkTarget> Target(const QString& cell) const {
        return store::ResolveLink(cell, identities_);
    }

    // The ring's next member of box id through column 19: a same-content
    // link to a box of the rows, or nothing.
    std::optional<qint64> RingNext(qint64 id) const {
        const auto found = byId_.constFind(id);
        if (found == byId_.constEnd())
            return std::nullopt;
        const std::optional<store::LinkTarget> next = Target(rows_[*found].links[0]);
        if (!next || next->form != store::LinkForm::Plain)
            return std::nullopt;
        return next->identity;
    }

    // Whether following column 19 from id comes back to id.
    bool OnRing(qint64 id) const {
        QSet<qint64> seen;
        std::optional<qint64> at = RingNext(id);
        while (at && *at != id && !seen.contains(*at)) {
            seen.insert(*at);
            at = RingNext(*at);
        }
        return at && *at == id;
    }

    // The first member after the deleted box that stays.
    std::optional<qint64> NextStaying(qint64 deletedId) const {
        std::optional<qint64> at = RingNext(deletedId);
        while (at && IsDeleted(*at)) {
            if (*at == deletedId)
                return std::nullopt;  // every member of the ring goes
            at = RingNext(*at);
        }
        return at;
    }

private:
    const std::vector<LinkRow>& rows_;
    QSet<qint64> identities_;
    QSet<qint64> deleted_;
    QHash<qint64, size_t> byId_;
};

// The new text of one link cell of a staying row, or nothing to change.
std::optional<QString> LinkAfterDeletion(const LinkGraph& graph, const LinkRow& row, int field) {
    const std::optional<store::LinkTarget> target = graph.Target(row.links[size_t(field)]);
    if (!target || !graph.IsDeleted(target->identity))
        return std::nullopt;
    const bool ringLink = field == 0 && target->form == store::LinkForm::Plain;
    if (ringLink && graph.OnRing(target->identity)) {
        const std::optional<qint64> next = graph.NextStaying(target->identity);
        const std::optional<qint64> own = store::IdentityOfText(row.id);
        if (next && next != own)
            return IdText(*next);
    }
    return QStringLiteral("0");
}

}  // namespace

std::vector<LinkWrite> LinksAfterDeletion(const std::vector<LinkRow>& rows) {
    const LinkGraph graph(rows);
    std::vector<LinkWrite> writes;
    for (const LinkRow& row : rows) {
        if (row.deleted)
            continue;
        for (int field = 0; field < 4; ++field)
            if (const std::optional<QString> text = LinkAfterDeletion(graph, row, field))
                writes.push_back({row.row, kFirstLinkCol + field, *text});
    }
    return writes;
}

}  // namespace designer
