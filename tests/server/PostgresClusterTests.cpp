// The test cluster itself: what the storage suite's PostgreSQL runs stand on.

#include <gtest/gtest.h>
#include <libpq-fe.h>
#include <sys/stat.h>
#include <unistd.h>

#include <memory>
#include <string>

#include "PostgresCluster.h"

namespace {

using Connection = std::unique_ptr<PGconn, decltype(&PQfinish)>;

// Gives the first column of a single-row answer as text. Any other number of rows gives an empty
// string, and a failed query is recorded by the EXPECT, so an expected empty answer cannot hide an
// error.
std::string scalar(PGconn* connection, const char* sql) {
    std::unique_ptr<PGresult, decltype(&PQclear)> result(PQexec(connection, sql), &PQclear);
    EXPECT_EQ(PQresultStatus(result.get()), PGRES_TUPLES_OK) << PQerrorMessage(connection);
    return PQntuples(result.get()) == 1 ? PQgetvalue(result.get(), 0, 0) : "";
}

TEST(PostgresClusterTest, GivesSeparateDatabasesOnAPrivateSocketWithNoTcpPort) {
    if (!PostgresCluster::available()) {
        GTEST_SKIP() << "PostgreSQL is not installed";
    }
    PostgresCluster& cluster = PostgresCluster::shared();
    std::string first = cluster.createDatabase();
    std::string second = cluster.createDatabase();
    ASSERT_NE(first, second);
    cluster.execute(first, "CREATE TABLE only_here (x INTEGER)");

    Connection connection(PQconnectdb(second.c_str()), &PQfinish);
    ASSERT_EQ(PQstatus(connection.get()), CONNECTION_OK) << PQerrorMessage(connection.get());
    // The table was made in the first database, so a count of 0 in the second shows that the two
    // share no tables.
    EXPECT_EQ(
        scalar(connection.get(), "SELECT count(*) FROM pg_tables WHERE tablename = 'only_here'"),
        "0");
    EXPECT_EQ(scalar(connection.get(), "SHOW listen_addresses"), "");
    // initdb and the server refuse root: under root the cluster belongs to another user.
    struct stat data {};
    // The server itself names its data folder, whose owner is the user that ran initdb.
    ASSERT_EQ(stat(scalar(connection.get(), "SHOW data_directory").c_str(), &data), 0);
    if (geteuid() == 0) {
        EXPECT_NE(data.st_uid, 0u);
    }
    // Closes the test's own session before its database is dropped.
    connection.reset();

    cluster.dropDatabase(first);
    cluster.dropDatabase(second);
    // libpq returns a connection object even when the connection is refused, so this one has to be
    // finished like the others.
    Connection gone(PQconnectdb(first.c_str()), &PQfinish);
    EXPECT_NE(PQstatus(gone.get()), CONNECTION_OK) << "dropped";
}

}  // namespace
