/*
 * Searches every sequence of matching moves up to a limit and returns the first one found of the
 * greatest length, unless the tree outgrows a node budget. Search expands the tree depth first,
 * changing one shared table state on the way down and restoring it on the way up. Ends of
 * sequences are noted in the order they are met, and chosenPlan follows parent links from the
 * chosen end back to the root.
 */
#include "features/ReferencePlanSearch.h"

#include <array>

namespace {

// One node of the search tree; the tree is kept as a list with parent links,
// which is all that reading a plan back needs.
struct SearchNode {
    int slot = -1;
    int bundle = -1;
    int depth = 0;
    int parent = -1;  // -1 for the root
};

class Search {
public:
    // `nodes` is the caller's storage, kept between searches so that the
    // thousands of searches of a test do not allocate each time.
    Search(const AutomatorTable& table, int limit, std::size_t budget,
           std::vector<SearchNode>& nodes)
        : table_(table), limit_(limit), budget_(budget), nodes_(nodes) {
        slots_ = table.slotKinds;
        nodes_.clear();
        nodes_.push_back(SearchNode{});
    }

    void run() { expand(0); }

    bool overBudget() const { return overBudget_; }
    std::size_t nodeCount() const { return nodes_.size(); }

    std::vector<AutomatorMove> chosenPlan() const {
        std::vector<AutomatorMove> plan;
        if (longest_ <= 0) {
            return plan;
        }
        // The list is in search order, so among equally long sequences the one with the lowest
        // slot, then the lowest bundle, at the first differing move wins.
        for (int index : finished_) {
            if (nodes_[index].depth < longest_) {
                continue;
            }
            for (int node = index; nodes_[node].parent >= 0; node = nodes_[node].parent) {
                plan.insert(plan.begin(), AutomatorMove{nodes_[node].slot, nodes_[node].bundle});
            }
            break;
        }
        return plan;
    }

private:
    // The kind now on top after the cards taken so far, or 0 for an emptied bundle. With kinds {4,
    // 1} it gives 4, then 1 after one card, then 0.
    int top(int bundle) const {
        const auto& kinds = table_.bundleKinds[bundle];
        return taken_[bundle] < kinds.size() ? kinds[taken_[bundle]] : 0;
    }

    void record(int node) {
        finished_.push_back(node);
        if (nodes_[node].depth > longest_) {
            longest_ = nodes_[node].depth;
        }
    }

    void expand(int node) {
        bool childReachedLimit = false;
        const int depth = nodes_[node].depth + 1;
        for (int i = 0; i < AutomatorTable::kSlotCount; ++i) {
            for (int j = 0; j < AutomatorTable::kBundleCount; ++j) {
                if (overBudget_) {
                    return;
                }
                if (!AutomatorPlanner::kindsMatch(slots_[i], top(j))) {
                    continue;
                }
                // The root counts too: a budget of 5 allows the root and four moves, and the next
                // matching move ends the search.
                if (nodes_.size() >= budget_) {
                    overBudget_ = true;
                    return;
                }
                nodes_.push_back(SearchNode{i, j, depth, node});
                // The child is kept as an index because later push_backs may move the list's
                // storage.
                const int child = static_cast<int>(nodes_.size()) - 1;
                if (depth < limit_) {
                    const int before = slots_[i];
                    // The slot must take the card before the bundle's count goes up, otherwise it
                    // would receive the card beneath.
                    slots_[i] = top(j);
                    ++taken_[j];
                    expand(child);
                    --taken_[j];
                    slots_[i] = before;
                } else {
                    record(child);
                    childReachedLimit = true;
                }
            }
        }
        // Records a node whose moves did not reach the limit, such as a dead end at depth 2 of 3.
        // Nodes with deeper descendants are recorded as well, but chosenPlan passes over them as
        // too short.
        if (!childReachedLimit) {
            record(node);
        }
    }

    const AutomatorTable& table_;
    int limit_;
    std::size_t budget_;
    bool overBudget_ = false;
    std::array<int, AutomatorTable::kSlotCount> slots_{};
    std::array<std::size_t, AutomatorTable::kBundleCount> taken_{};
    std::vector<SearchNode>& nodes_;
    std::vector<int> finished_;
    int longest_ = 0;
};

}  // namespace

ReferencePlanResult referencePlanSearch(const AutomatorTable& table, int moves,
                                        std::size_t nodeBudget) {
    ReferencePlanResult result;
    if (moves < 1) {
        return result;
    }
    // Keeps its capacity between calls. All calls share this one list, so two searches must not
    // run at the same time.
    static std::vector<SearchNode> nodes;
    Search search(table, moves, nodeBudget, nodes);
    search.run();
    result.nodes = search.nodeCount();
    if (search.overBudget()) {
        // The plan stays empty here, so callers must look at complete before they compare it.
        result.complete = false;
        return result;
    }
    result.plan = search.chosenPlan();
    return result;
}
