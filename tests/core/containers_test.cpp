/*
 * Tests the containers on their edges: positions out of range, equal or removed elements, wrapped
 * buffers and full memory. The list and the ring buffer are run against a standard container
 * through random edits with a fixed seed, so a failure repeats. Elsewhere small objects are told
 * apart by ID or by address, and IsShared shows whether a container has let go of its reference.
 */
#include <gtest/gtest.h>

#include <random>
#include <set>
#include <thread>

#include "core/byte_reader.h"
#include "core/containers/array.h"
#include "core/containers/byte_buffer.h"
#include "core/containers/chunked_memory.h"
#include "core/containers/hash_table.h"
#include "core/containers/list.h"
#include "core/containers/queue.h"
#include "core/containers/ring_buffer.h"
#include "core/containers/variant.h"
#include "core/numeric.h"
#include "support/error_of.h"

namespace pelorus {
namespace {

using test::ErrorOf;

Ref<vxObject> Item(int32_t id) {
  auto item = MakeRef<vxObject>();
  item->SetID(id);
  return item;
}

std::vector<int32_t> Ids(vxList& list) {
  std::vector<int32_t> ids;
  for (auto walk = list.NewIterator(); const auto item = walk->Current(); walk->MoveNext())
    ids.push_back(item->GetID());
  return ids;
}

struct ByTens final : vxComparer {
  int Compare(vxObject& a, vxObject& b) override { return a.GetID() / 10 - b.GetID() / 10; }
};

TEST(List, AgreesWithAVectorUnderRandomEdits) {
  vxList list;
  std::vector<int32_t> model;
  std::mt19937 random{1};
  for (int32_t id = 1; id < 3000; ++id) {
    const auto count = static_cast<int32_t>(model.size());
    // Runs from -1 to count + 2, so both ends are overstepped: with 3 elements, from -1 to 5.
    // Positions count from 1, and IDs start at 1 so that 0 can mean no element.
    const int32_t position = static_cast<int32_t>(random() % (count + 4)) - 1;
    const bool inside = position >= 1 && position <= count;
    ASSERT_EQ(list.IdAt(position), inside ? model[position - 1] : 0);
    if (inside && random() % 2) {
      ASSERT_EQ(list.IndexOfId(model[position - 1]), position);
      ASSERT_TRUE(list.RemoveById(model[position - 1]));
      model.erase(model.begin() + position - 1);
    } else {
      list.Insert(Item(id), position);
      // Position 0 puts the item in front, one inside puts it before the element there, and -1 or
      // anything past the count appends it.
      model.insert(position == 0 ? model.begin() : inside ? model.begin() + position - 1 : model.end(), id);
    }
  }
  EXPECT_EQ(Ids(list), model);
}

TEST(List, SortingKeepsEqualElementsInOrder) {
  vxIndexedList list;
  for (const int32_t id : {51, 31, 52, 11}) list.InsertSorted(Item(id), id / 10);
  EXPECT_EQ(Ids(list), (std::vector{11, 31, 51, 52}));

  ByTens by_tens;
  // Descending order must not come from reversing an ascending sort, which would put 52 before 51.
  list.Sort(&by_tens, /*descending=*/true);
  EXPECT_EQ(Ids(list), (std::vector{51, 52, 31, 11}));
  list.Sort(&by_tens);
  EXPECT_EQ(Ids(list), (std::vector{11, 31, 51, 52}));
  // Find goes by the comparer, not by address: 59 / 10 is 5, which matches 51 first, although the
  // probe is not in the list.
  EXPECT_EQ(list.Find(&by_tens, Item(59).get()), list.GetAt(2));
}

TEST(List, TheCursorNeverStandsOnARemovedElement) {
  vxList list;
  for (const int32_t id : {1, 2, 3}) list.Add(Item(id));
  list.GetAt(2);
  list.SaveCursor();
  // The cursor stood on 2 and steps back to 1, so that moving on still reaches 3. The saved cursor
  // has no such fallback and is restored to no element.
  EXPECT_TRUE(list.RemoveById(2));
  EXPECT_EQ(list.CurrentThenNext()->GetID(), 1);
  EXPECT_EQ(list.Current()->GetID(), 3);
  list.RestoreCursor();
  EXPECT_EQ(list.Current(), nullptr);
  EXPECT_EQ(list.Next(), nullptr);

  list.Last();
  // A removal that finds nothing leaves the cursor on no element; had it stayed on 3, Prev would
  // give 1.
  EXPECT_FALSE(list.RemoveById(2));
  EXPECT_EQ(list.Prev(), nullptr);

  const auto walk = list.NewIterator(/*from_tail=*/true);
  walk->MoveNext();
  EXPECT_EQ(ErrorOf(*walk), "10004 Iterator moved out of bounds");
  EXPECT_EQ(walk->Current(), nullptr);
  EXPECT_EQ(ErrorOf(*walk), "10004 Iterator is out of bounds");
}

TEST(Queue, HandsEachObjectToOneThreadInOrder) {
  constexpr int kCount = 5000;
  vxQueue queue;
  std::atomic<int> taken{0};
  std::vector<int32_t> got[2];
  const auto consume = [&](std::vector<int32_t>& ids) {
    while (taken < kCount) {
      if (const auto item = queue.Pop()) {
        ids.push_back(item->GetID());
        ++taken;
      }
    }
  };
  {
    // The block joins both threads before their results are read. An item handed out twice would
    // use up a place in the count of 5000, and the set would come out smaller.
    const std::jthread a{consume, std::ref(got[0])}, b{consume, std::ref(got[1])};
    for (int32_t id = 0; id < kCount; ++id) queue.Push(Item(id));
  }
  std::set<int32_t> all;
  for (const auto& ids : got) {
    EXPECT_TRUE(std::ranges::is_sorted(ids));
    all.insert(ids.begin(), ids.end());
  }
  EXPECT_EQ(all.size(), kCount);
}

TEST(Array, FindsByAddressAndRefusesBadIndexes) {
  vxArray array{2};
  const auto first = Item(7), twin = Item(7);
  array.Add(first);
  array.Insert(twin, 0);
  EXPECT_EQ(array.IndexOf(first.get()), 1);

  array.Set(first, 2);
  EXPECT_EQ(ErrorOf(array), "10003 Index out of bounds");
  array.Insert(first, 3);
  EXPECT_EQ(ErrorOf(array), "10003 Index out of bounds");
  array.Add(nullptr);
  EXPECT_EQ(ErrorOf(array), "10003 Valid reference expected");
  // The refused calls have changed nothing, and a call that succeeds clears the error they left.
  EXPECT_EQ(array.GetCount(), 2);
  EXPECT_EQ(ErrorOf(array), "");

  array.Remove(twin.get());
  EXPECT_FALSE(twin->IsShared());
  EXPECT_EQ(array.GetCount(), 1);
  EXPECT_EQ(array.Get(0), first);
}

TEST(HashTable, KeysThatDifferInCaseAreOneAndTheFirstValueStays) {
  vxHashTable table{100};
  const auto first = Item(1);
  EXPECT_FALSE(table.Set(MakeRef<vxString>("Oslo"), first));
  // True says that the key was there already; the new value is dropped, not swapped in.
  EXPECT_TRUE(table.Set(MakeRef<vxString>("OSLO"), Item(2)));
  EXPECT_EQ(table.Get(MakeRef<vxString>("oslo").get()), first.get());
  table.Remove(MakeRef<vxString>("oSLO").get());
  EXPECT_FALSE(first->IsShared());
  EXPECT_EQ(vxHashTable::Hash(vxString{"A"}), 177670u);
}

TEST(Variant, CopiesShareNothingAndCompareByValue) {
  vxVariant text{"Port"}, copy{&text};
  EXPECT_NE(copy.ToString(), text.ToString());
  text.SetString("PORT");
  EXPECT_TRUE(copy.Equals(&text));

  vxVariant integer{2}, real{2.0}, flag{true};
  // Types must match before values count, and GetInt does not convert: on a real it gives 0.
  EXPECT_FALSE(integer.Equals(&real));
  EXPECT_EQ(real.GetInt(), 0);
  EXPECT_EQ(real.ToString()->View(), "2.000000");
  EXPECT_EQ(flag.ToString()->View(), "1");

  vxVariant block{MakeRef<vxDataBlock>(AsBytes("abc"))}, block_copy{&block};
  block.GetDataBlock()->SetByteAt(0, 'x');
  EXPECT_EQ(block.ToString()->View(), "xbc");
  EXPECT_EQ(block_copy.ToString()->View(), "abc");
}

TEST(RingBuffer, AgreesWithAStringAcrossTheWrap) {
  vxRingBuffer ring{7};
  std::string model;
  std::mt19937 random{2};
  for (int step = 0; step < 2000; ++step) {
    std::string bytes(random() % 6, ' ');
    for (char& c : bytes) c = "ab\r\n"[random() % 4];
    bytes.resize(ring.Write(AsBytes(bytes)));
    model += bytes;
    ASSERT_EQ(ring.Free(), 7 - std::ssize(model));
    // When nothing is found, npos turns into -1 in the cast, the same answer as the ring's. The
    // pair may also lie across the wrap.
    ASSERT_EQ(ring.FindText("\r\n"), static_cast<int32_t>(model.find("\r\n")));
    ASSERT_EQ(ring.FindWhitespace(), static_cast<int32_t>(model.find_first_of("\r\n")));

    std::vector<uint8_t> read(random() % 5);
    read.resize(ring.Read(read));
    ASSERT_EQ(AsText(read), model.substr(0, read.size()));
    model.erase(0, read.size());
  }
  // Empties the ring, which then takes bytes again. SkipPast counts the match as well, so "$A" and
  // the line end make 4, and Peek gives a signed byte: 0xFE is 254 - 256 = -2.
  ring.Close();
  ring.Write(AsBytes("$A\r\n \xFE"));
  EXPECT_EQ(ring.SkipPast("\r\n"), 4);
  EXPECT_EQ(ring.SkipWhitespace(), 1);
  EXPECT_EQ(ring.Peek(), -2);
}

TEST(ByteBuffer, BuildsText) {
  vxByteBuffer buffer;
  const vxString letters{"abcdef"};
  buffer.AppendDecimal(kInt32Min);
  buffer.AppendByte(' ').AppendInteger(255, 16, 4);
  // The end is cut to the length of the text, 6, and returned; "ef" is added. A start of 7 lies
  // past the end and adds nothing.
  EXPECT_EQ(buffer.AppendStringRange(&letters, 4, 99), 6);
  buffer.AppendStringRange(&letters, 7, 99);
  EXPECT_EQ(buffer.GetString()->View(), "-2147483648 00FFef");

  const vxObject failed{10003, "Invalid parameter!"};
  EXPECT_EQ(vxByteBuffer::FormatError(&failed)->View(), "[10003] Invalid parameter!");
}

TEST(ChunkedMemory, ARefusedRequestChangesNothing) {
  vxChunkedMemory memory{100};
  memory.Alloc(60);
  EXPECT_EQ(memory.Alloc(101), nullptr);
  EXPECT_EQ(memory.GetUsed(), 60);
  // Only 40 bytes are left in the first chunk, so this starts a second one at offset 100. Offsets
  // 60 to 99 stay unused, which is why GetAt(60) is null.
  const uint8_t* second = memory.Alloc(60);
  EXPECT_EQ(memory.GetAt(60), nullptr);
  EXPECT_EQ(memory.GetAt(100), second);

  vxMemoryChunk chunk{10};
  EXPECT_EQ(chunk.Alloc(11), nullptr);
  EXPECT_EQ(ErrorOf(chunk), "10025 Not enough memory left in chunk.");
  EXPECT_EQ(ErrorOf(vxChunkedMemory{0}), "10003 Memory must be a positive value. (> 0)");
}

}  // namespace
}  // namespace pelorus
