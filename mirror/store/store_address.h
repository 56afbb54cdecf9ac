#pragma once

#include <QString>
#include <optional>

namespace borvane::mirror {

/// Where a store is: in an SQLite file, or in a database of a PostgreSQL server.
struct StoreAddress {
  QString file = {};  ///< SQLite; empty for PostgreSQL

  QString host = {};
  int port = -1;  ///< -1 for the default of the PostgreSQL library
  QString user = {};
  QString password = {};
  QString database = {};
  QString schema = "borvane";  ///< where the tables are in the database: a plain name

  bool operator==(const StoreAddress &) const = default;

  bool IsFile() const { return !file.isEmpty(); }

  /// The address as it may be shown: without the password.
  QString Text() const;
};

/// Reads a file's name or "postgresql://user:password@host:port/database", which may begin with "postgres:" as well;
/// nothing for a malformed one, or for another scheme and "://". User, password and port may be missing: the PostgreSQL
/// library then uses its defaults.
std::optional<StoreAddress> ReadStoreAddress(const QString &text);

/// The file in the user's data folder that is used when none is named.
StoreAddress DefaultStoreAddress();

}  // namespace borvane::mirror
