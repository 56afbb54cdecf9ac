#include "store/store_address.h"

#include <gtest/gtest.h>

namespace borvane::mirror {
namespace {

TEST(ReadStoreAddress, TakesAnyOtherTextForAFile) {
  for (const char *name :
       {"service.sqlite", "/a b/c.db", "postgres.db", "C:/x.db", "data?1", "a/b://c", "1://x", "://x"}) {
    const std::optional<StoreAddress> address = ReadStoreAddress(name);
    ASSERT_TRUE(address) << name;
    EXPECT_TRUE(address->IsFile());
    EXPECT_EQ(address->file, name);
    EXPECT_EQ(address->Text(), name);
  }
}

TEST(ReadStoreAddress, ReadsAPostgresqlDatabase) {
  const StoreAddress address = ReadStoreAddress("postgresql://teacher:secret@db.school.example:5433/felt").value();
  EXPECT_FALSE(address.IsFile());
  EXPECT_EQ(address.host, "db.school.example");
  EXPECT_EQ(address.port, 5433);
  EXPECT_EQ(address.user, "teacher");
  EXPECT_EQ(address.password, "secret");
  EXPECT_EQ(address.database, "felt");
}

TEST(ReadStoreAddress, TakesTheShorterNameOfPostgresql) {
  const StoreAddress address = ReadStoreAddress("postgres://teacher@db.school.example/felt").value();
  EXPECT_FALSE(address.IsFile());
  EXPECT_EQ(address.host, "db.school.example");
  EXPECT_EQ(address.Text(), "postgresql://teacher@db.school.example/felt");
}

TEST(ReadStoreAddress, RefusesAnyOtherScheme) {
  for (const char *text : {"mysql://teacher:secret@localhost/felt", "Postgresql://localhost/felt",
                           "file:///tmp/x.sqlite", "sqlite://x", "a+b-c.1://x", "postgresql+ssl://localhost/felt"})
    EXPECT_FALSE(ReadStoreAddress(text)) << text;
}

TEST(ReadStoreAddress, DecodesWhatAnAddressCannotContain) {
  const StoreAddress address = ReadStoreAddress("postgresql://a%40b:p%3A%2F%3F%23%25@[::1]/x%20y").value();
  EXPECT_EQ(address.user, "a@b");
  EXPECT_EQ(address.password, "p:/?#%");
  EXPECT_EQ(address.host, "::1");
  EXPECT_EQ(address.database, "x y");
}

TEST(ReadStoreAddress, LeavesUserPasswordAndPortToThePostgresqlLibrary) {
  const StoreAddress address = ReadStoreAddress("postgresql://localhost/felt").value();
  EXPECT_EQ(address.port, -1);
  EXPECT_EQ(address.user, "");
  EXPECT_EQ(address.password, "");
}

TEST(ReadStoreAddress, RefusesABrokenAddress) {
  for (const char *text : {"postgresql:", "postgresql://", "postgresql://host", "postgresql://host/",
                           "postgresql:///felt", "postgresql://host:port/felt", "postgresql://host:99999/felt",
                           "postgresql://host/felt?a=b", "postgresql://host/felt#x", "postgresql://a b/felt"})
    EXPECT_FALSE(ReadStoreAddress(text)) << text;
}

TEST(StoreAddress, ShowsNoPassword) {
  const QString text = ReadStoreAddress("postgresql://teacher:se%2Fcret@localhost:5433/felt").value().Text();
  EXPECT_EQ(text, "postgresql://teacher@localhost:5433/felt");
}

}  // namespace
}  // namespace borvane::mirror
