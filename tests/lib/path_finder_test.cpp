// Golden paths on small hand-made graphs. The expected paths, costs and expansion orders were
// worked out by hand from the search's rules: a running value c over a ring of LIFO buckets,
// keys c + link cost + estimate, so the estimate accumulates along a path.
#include "lib/search/path_finder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

namespace {

class NamedNode : public Node {
 public:
  NamedNode(Graph* graph, std::string name) : Node(graph), name(std::move(name)) {}
  std::string name;
};

std::string name_of(Node* node) { return static_cast<NamedNode*>(node)->name; }

// Costs per link and estimates per node (towards whatever goal), with small worst values so
// that the ring is small enough to follow by hand. It notes which nodes the search expands.
class TableContext : public PathContext {
 public:
  TableContext(Graph* graph, std::int64_t worst_cost, std::int64_t worst_heuristic_cost)
      : PathContext(graph), worst_cost_(worst_cost), worst_heuristic_cost_(worst_heuristic_cost) {}

  std::int64_t worst_cost() override { return worst_cost_; }
  std::int64_t worst_heuristic_cost() override { return worst_heuristic_cost_; }
  std::int64_t cost(Link* link) override { return costs.at(link); }
  bool is_blocked(Link* link) override {
    if (expanded.empty() || expanded.back() != name_of(link->from)) expanded.push_back(name_of(link->from));
    return blocked.count(link) != 0;
  }
  std::int64_t heuristic_cost(Node* node, Node*) override {
    auto found = estimates.find(node);
    return found == estimates.end() ? 0 : found->second;
  }

  std::map<Link*, std::int64_t> costs;
  std::map<Node*, std::int64_t> estimates;
  std::map<Link*, bool> blocked;
  std::vector<std::string> expanded;  // nodes whose links were looked at, in order

 private:
  std::int64_t worst_cost_;
  std::int64_t worst_heuristic_cost_;
};

class PathFinderTest : public ::testing::Test {
 protected:
  Node* node(const std::string& name) { return nodes[name] = new NamedNode(graph, name); }
  Link* link(const std::string& from, const std::string& to, std::int64_t cost) {
    Link* made = new Link(graph, nodes.at(from), nodes.at(to));
    context.costs[made] = cost;
    return made;
  }
  AStarPath* find(const std::string& from, const std::string& to, std::int64_t limit = 1000000) {
    context.expanded.clear();
    return nodes.at(from)->path_to(nodes.at(to), limit, &context);
  }
  static std::vector<std::string> names(AStarPath* path) {
    std::vector<std::string> result;
    for (Node* on : path->nodes) result.push_back(name_of(on));
    return result;
  }

  Graph* graph = new Graph();
  TableContext context{graph, 10, 10};
  std::map<std::string, Node*> nodes;
};

using Names = std::vector<std::string>;

TEST_F(PathFinderTest, TiesGoToTheNodePushedLast) {
  for (const char* name : {"S", "A", "B", "D"}) node(name);
  link("S", "A", 1);
  link("S", "B", 1);
  link("A", "D", 1);
  link("B", "D", 1);

  AStarPath* path = find("S", "D");
  ASSERT_NE(path, nullptr);
  EXPECT_EQ(names(path), (Names{"B", "D"}));
  EXPECT_EQ(path->total_cost, 2);
  // A comes out after B and finds D no cheaper, so D keeps B as its source.
  EXPECT_EQ(context.expanded, (Names{"S", "B", "A"}));
}

TEST_F(PathFinderTest, CheaperRouteFoundLaterReplacesAnOpenNode) {
  for (const char* name : {"S", "X", "A", "D"}) node(name);
  link("S", "X", 5);
  link("S", "A", 1);
  link("A", "X", 1);
  link("X", "D", 4);

  AStarPath* path = find("S", "D");
  ASSERT_NE(path, nullptr);
  EXPECT_EQ(names(path), (Names{"A", "X", "D"}));
  EXPECT_EQ(path->total_cost, 6);
  // X's older entry in bucket 5 is passed over as closed: X is expanded once.
  EXPECT_EQ(context.expanded, (Names{"S", "A", "X"}));
}

// With every estimate at 5, each step of a path pays 5 more: the two-step route of cost 8 beats
// the four-step route of cost 4, and the path's cost includes the estimates paid on the way.
TEST_F(PathFinderTest, AccumulatedEstimatesPreferFewerStepsFarFromTheGoal) {
  for (const char* name : {"S", "P", "Q1", "Q2", "Q3", "D"}) node(name);
  link("S", "P", 4);
  link("S", "Q1", 1);
  link("P", "D", 4);
  link("Q1", "Q2", 1);
  link("Q2", "Q3", 1);
  link("Q3", "D", 1);
  for (const char* name : {"S", "P", "Q1", "Q2", "Q3"}) context.estimates[nodes[name]] = 5;

  AStarPath* path = find("S", "D");
  ASSERT_NE(path, nullptr);
  EXPECT_EQ(names(path), (Names{"P", "D"}));
  EXPECT_EQ(path->total_cost, 13);
  EXPECT_EQ(context.expanded, (Names{"S", "Q1", "P", "Q2"}));

  // The limit bounds the running value, estimates included.
  EXPECT_EQ(find("S", "D", 12), nullptr);
  ASSERT_NE(find("S", "D", 13), nullptr);
}

// Worst values 3 and 3 make a ring of 7 buckets; each step lies 6 ahead, so the keys 0, 6, 12,
// 18, 21 wrap around the ring three times with five empty buckets between expansions.
TEST_F(PathFinderTest, KeysWrapAroundTheBucketRing) {
  TableContext small(graph, 3, 3);
  for (const char* name : {"S", "A", "B", "C", "D"}) node(name);
  Names chain = {"S", "A", "B", "C", "D"};
  for (std::size_t i = 0; i + 1 < chain.size(); ++i) {
    Link* made = new Link(graph, nodes[chain[i]], nodes[chain[i + 1]]);
    small.costs[made] = 3;
  }
  for (const char* name : {"A", "B", "C"}) small.estimates[nodes[name]] = 3;

  AStarPath* path = nodes["S"]->path_to(nodes["D"], 1000000, &small);
  ASSERT_NE(path, nullptr);
  EXPECT_EQ(names(path), (Names{"A", "B", "C", "D"}));
  EXPECT_EQ(path->total_cost, 21);
}

TEST_F(PathFinderTest, BlockedAndRemovedLinksAreNotTaken) {
  for (const char* name : {"S", "A", "B", "D"}) node(name);
  Link* to_a = link("S", "A", 1);
  Link* to_b = link("S", "B", 1);
  link("A", "D", 1);
  link("B", "D", 1);
  link("D", "S", 1);

  context.blocked[to_b] = true;
  EXPECT_EQ(names(find("S", "D")), (Names{"A", "D"}));
  context.blocked[to_a] = true;
  EXPECT_EQ(find("S", "D"), nullptr);
  context.blocked.clear();

  to_b->remove();
  EXPECT_EQ(names(find("S", "D")), (Names{"A", "D"}));
  to_b->remove();
  EXPECT_FALSE(graph->links.contains(to_b));
  EXPECT_EQ(graph->links.size(), 4u);
  EXPECT_EQ(nodes["S"]->links, (std::vector<Link*>{to_a}));

  // Added again, it comes after the links added since.
  Link* to_d = link("S", "D", 9);
  graph->add_link(to_b);
  EXPECT_EQ(nodes["S"]->links, (std::vector<Link*>{to_a, to_d, to_b}));
}

// The collector does not read the layout's links: one taken out while the layout still lists
// it must stay held where the collector looks until the layout is made again.
TEST_F(PathFinderTest, ALinkTheLayoutStillListsStaysHeldAfterItsRemoval) {
  for (const char* name : {"S", "A", "D"}) node(name);
  Link* to_a = link("S", "A", 1);
  link("A", "D", 1);
  ASSERT_NE(find("S", "D"), nullptr);  // the layout now lists both links
  to_a->remove();
  const std::vector<Link*>& kept = graph->removed_since_layout;
  ASSERT_EQ(graph->edge_link.size(), 2u);
  for (std::size_t i = 0; i < graph->edge_link.size(); ++i) {
    Link* listed = graph->edge_link[i];
    const std::vector<Link*>& held = listed->from->links;
    EXPECT_TRUE(std::find(held.begin(), held.end(), listed) != held.end() ||
                std::find(kept.begin(), kept.end(), listed) != kept.end());
  }
  ++graph->links_version;
  graph->ensure_layout();
  EXPECT_EQ(graph->edge_link.size(), 1u);
  EXPECT_TRUE(kept.empty());
}

TEST_F(PathFinderTest, UnreachableDestinationGivesNull) {
  for (const char* name : {"S", "A", "D"}) node(name);
  link("S", "A", 3);
  link("A", "S", 3);
  // Everything reachable is expanded long before the limit; the search must still end.
  EXPECT_EQ(find("S", "D"), nullptr);
  EXPECT_EQ(context.expanded, (Names{"S", "A"}));
}

TEST_F(PathFinderTest, StartAtTheDestinationGivesAnEmptyPath) {
  node("S");
  node("A");
  link("S", "A", 1);
  AStarPath* path = find("S", "S");
  ASSERT_NE(path, nullptr);
  EXPECT_TRUE(path->nodes.empty());
  EXPECT_EQ(path->total_cost, 0);
  EXPECT_TRUE(path->at_end_of_path());
  EXPECT_TRUE(context.expanded.empty());
}

// The first search leaves N open in bucket 1. The second passes bucket 1 on its way to 3: were
// N taken out, its free link would bring D at cost 1 by a path that does not start at T.
TEST_F(PathFinderTest, LeftoversOfAnEarlierSearchAreIgnored) {
  for (const char* name : {"S", "N", "T", "D"}) node(name);
  link("S", "N", 1);
  link("S", "D", 1);
  link("N", "D", 0);
  link("T", "D", 3);

  AStarPath* first = find("S", "D");
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(names(first), (Names{"D"}));
  EXPECT_EQ(first->total_cost, 1);

  AStarPath* second = find("T", "D");
  ASSERT_NE(second, nullptr);
  EXPECT_EQ(names(second), (Names{"D"}));
  EXPECT_EQ(second->total_cost, 3);
  EXPECT_EQ(context.expanded, (Names{"T"}));
}

TEST_F(PathFinderTest, PathCursorStepsToTheEndAndNoFurther) {
  for (const char* name : {"S", "A", "D"}) node(name);
  link("S", "A", 1);
  link("A", "D", 1);
  AStarPath* path = find("S", "D");
  ASSERT_NE(path, nullptr);
  EXPECT_FALSE(path->at_end_of_path());
  EXPECT_EQ(path->peek_step(), nodes["A"]);
  EXPECT_EQ(path->step(), nodes["A"]);
  EXPECT_EQ(path->step(), nodes["D"]);
  EXPECT_TRUE(path->at_end_of_path());
  GTEST_FLAG_SET(death_test_style, "threadsafe");  // the collector runs threads of its own
  EXPECT_EXIT(path->step(), ::testing::ExitedWithCode(1), "Assert failed");
  EXPECT_EXIT(path->peek_step(), ::testing::ExitedWithCode(1), "Assert failed");
}

// A cost beyond the context's worst would land in a bucket the ring has already passed.
TEST_F(PathFinderTest, CostBeyondTheWorstIsFatal) {
  node("S");
  node("D");
  link("S", "D", 11);
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_EXIT(find("S", "D"), ::testing::ExitedWithCode(1), "Assert failed");
}

}  // namespace
