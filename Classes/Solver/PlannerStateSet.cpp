#include "Solver/PlannerStateSet.h"

#include <cstdint>
#include <random>

#include "Solver/TableRules.h"

namespace plannerstates {

namespace {

// The player's habits: how often a tap is not the planner's choice, how
// often the stock is flopped while a collect was still there, and how often
// a prop blasts a top card.
constexpr double kOtherTap = 0.2;
constexpr double kEarlyFlop = 0.05;
constexpr double kBlast = 0.02;
constexpr int kPlayerLookahead = 8;
const char kMagic[4] = {'O', 'P', 'S', '1'};

class GameRecorder {
public:
    GameRecorder(std::mt19937& rng, std::vector<AutomatorTable>& out) : rng_(rng), out_(out) {}

    void play(const DealtTable& table) {
        const TableRules rules(table);
        TablePosition position = rules.start();
        while (!rules.cleared(position)) {
            out_.push_back(rules.plannerView(position));
            if (!step(rules, position))
                break;
        }
    }

private:
    bool chance(double p) { return std::uniform_real_distribution<double>(0, 1)(rng_) < p; }
    int below(int n) { return std::uniform_int_distribution<int>(0, n - 1)(rng_); }

    // One move of the player; false when the game is over.
    bool step(const TableRules& rules, TablePosition& position) {
        if (chance(kBlast) && blast(rules, position))
            return true;
        std::vector<int> taps;
        for (int j = 0; j < DealtTable::kBundleCount; ++j) {
            if (rules.canTap(position, j))
                taps.push_back(j);
        }
        if (taps.empty() || (rules.canFlop(position) && chance(kEarlyFlop))) {
            if (!rules.canFlop(position))
                return false;
            rules.flop(position);
            return true;
        }
        int bundle = taps[static_cast<std::size_t>(below(static_cast<int>(taps.size())))];
        if (!chance(kOtherTap)) {
            const std::vector<AutomatorMove> line =
                planner_.plan(rules.plannerView(position), kPlayerLookahead);
            if (!line.empty() && rules.canTap(position, line.front().bundle))
                bundle = line.front().bundle;
        }
        rules.tap(position, bundle);
        return true;
    }

    bool blast(const TableRules& rules, TablePosition& position) {
        const int bundle = below(DealtTable::kBundleCount);
        if (rules.topKind(position, bundle) == 0)
            return false;
        rules.collectInto(position, bundle, 0);
        return true;
    }

    std::mt19937& rng_;
    std::vector<AutomatorTable>& out_;
    AutomatorPlanner planner_;
};

class NibbleWriter {
public:
    void put(int value) {
        if (half_) {
            bytes_.back() = static_cast<char>(bytes_.back() | (value & 0xF));
        } else {
            bytes_.push_back(static_cast<char>((value & 0xF) << 4));
        }
        half_ = !half_;
    }
    std::string& bytes() { return bytes_; }

private:
    std::string bytes_;
    bool half_ = false;
};

class NibbleReader {
public:
    NibbleReader(const std::string& bytes, std::size_t from) : bytes_(bytes), at_(from * 2) {}
    bool get(int& value) {
        if (at_ / 2 >= bytes_.size())
            return false;
        const auto byte = static_cast<unsigned char>(bytes_[at_ / 2]);
        value = (at_ % 2 == 0) ? byte >> 4 : byte & 0xF;
        ++at_;
        return true;
    }

private:
    const std::string& bytes_;
    std::size_t at_;
};

}  // namespace

std::vector<AutomatorTable> recordStates(const std::vector<DealtTable>& tables, std::size_t wanted,
                                         unsigned seed) {
    std::vector<AutomatorTable> states;
    if (tables.empty())
        return states;
    states.reserve(wanted);
    std::mt19937 rng(seed);
    GameRecorder recorder(rng, states);
    for (std::size_t game = 0; game < tables.size() || states.size() < wanted; ++game) {
        const std::size_t before = states.size();
        recorder.play(tables[game % tables.size()]);
        if (states.size() == before && game >= tables.size())
            break;  // tables that give no state at all
    }
    return states;
}

void addConsecutivePair(DealtTable& table, unsigned seed) {
    std::mt19937 rng(seed);
    for (;;) {
        auto& cards = table.bundles[rng() % DealtTable::kBundleCount];
        const int n = static_cast<int>(cards.size());
        if (n < 3)
            continue;
        const auto first = static_cast<std::size_t>(1 + rng() % static_cast<unsigned>(n - 2));
        if (cards[first] != 14)
            cards[first + 1] = cards[first] % 13 + 1;
        return;
    }
}

std::string pack(const std::vector<AutomatorTable>& states) {
    NibbleWriter writer;
    for (const AutomatorTable& state : states) {
        for (int kind : state.slotKinds)
            writer.put(kind);
        for (const auto& bundle : state.bundleKinds) {
            writer.put(static_cast<int>(bundle.size()));
            for (int kind : bundle)
                writer.put(kind);
        }
    }
    std::string header(kMagic, sizeof kMagic);
    const auto count = static_cast<std::uint32_t>(states.size());
    for (int shift = 0; shift < 32; shift += 8)
        header.push_back(static_cast<char>((count >> shift) & 0xFF));
    return header + writer.bytes();
}

bool unpack(const std::string& packed, std::vector<AutomatorTable>& states) {
    constexpr std::size_t kHeader = sizeof kMagic + 4;
    if (packed.size() < kHeader || packed.compare(0, sizeof kMagic, kMagic, sizeof kMagic) != 0)
        return false;
    std::uint32_t count = 0;
    for (int i = 0; i < 4; ++i)
        count |= static_cast<std::uint32_t>(static_cast<unsigned char>(packed[4 + i])) << (8 * i);
    NibbleReader reader(packed, kHeader);
    states.clear();
    states.reserve(count);
    for (std::uint32_t n = 0; n < count; ++n) {
        AutomatorTable state;
        for (int& kind : state.slotKinds) {
            if (!reader.get(kind))
                return false;
        }
        for (auto& bundle : state.bundleKinds) {
            int size = 0;
            if (!reader.get(size))
                return false;
            bundle.resize(static_cast<std::size_t>(size));
            for (int& kind : bundle) {
                if (!reader.get(kind))
                    return false;
            }
        }
        states.push_back(std::move(state));
    }
    return true;
}

}  // namespace plannerstates
