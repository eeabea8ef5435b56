#!/bin/sh
# Two game servers on one PostgreSQL database under two load generators:
# the throughput of one server and of two, then two with one killed
# (SIGKILL) halfway. Every generator checks at the end that each answered
# purchase was credited exactly once (orvane-failover-load).
#
#   bench/two-servers-postgres.sh [BUILD_DIR] [SECONDS] [all|kill]
#
# Starts its own PostgreSQL cluster in a temporary folder (as the postgres
# user when run as root) and stops it at the end. With ten cores or more,
# each server is pinned to two cores of its own (0-1 and 2-3), the
# generators to 4-9, and the database runs on the others. `kill` runs the
# last phase only, with fewer clients: the test suite's check that nothing
# answered is lost (label postgres). Exits non-zero when a wallet is wrong
# or a request failed.
set -eu
BUILD=${1:-build/default}
SECONDS_PER_RUN=${2:-10}
PHASES=${3:-all}
CLIENTS=16
[ "$PHASES" = kill ] && CLIENTS=4
PIN=""
[ "$(nproc)" -ge 10 ] && PIN=yes
# pin CORES COMMAND...: runs the command on those cores when pinning.
pin() {
  cores=$1
  shift
  if [ -n "$PIN" ]; then taskset -c "$cores" "$@"; else "$@"; fi
}
PGBIN=$(ls -d /usr/lib/postgresql/*/bin 2>/dev/null | sort -V | tail -1)
[ -x "$PGBIN/initdb" ] || { echo "no PostgreSQL server installed" >&2; exit 1; }

DIR=$(mktemp -d /tmp/orvane-two-servers-XXXXXX)
AS=""
if [ "$(id -u)" -eq 0 ]; then
  chown postgres:postgres "$DIR"
  AS="runuser -u postgres --"
fi
SERVERS=""
cleanup() {
  for pid in $SERVERS; do kill "$pid" 2>/dev/null || true; done
  if [ -f "$DIR/data/postmaster.pid" ]; then
    kill -INT "$(head -1 "$DIR/data/postmaster.pid")" 2>/dev/null || true
    while [ -f "$DIR/data/postmaster.pid" ]; do sleep 0.1; done
  fi
  rm -rf "$DIR"
}
trap cleanup EXIT INT TERM

$AS "$PGBIN/initdb" -D "$DIR/data" -U orvane -A trust -E UTF8 --locale=C >/dev/null
$AS "$PGBIN/pg_ctl" -D "$DIR/data" -l "$DIR/postgres.log" -w \
  -o "-k $DIR -c listen_addresses='' -c max_connections=200 -c max_pred_locks_per_transaction=512" start >/dev/null

# server NAME CORES PORT: starts one server on database NAME, waits for it.
# Started directly (not through pin), so that $! is the server itself.
server() {
  if curl -s "http://127.0.0.1:$3/health" >/dev/null; then
    echo "port $3 is taken" >&2
    exit 1
  fi
  if [ -n "$PIN" ]; then
    taskset -c "$2" "$BUILD/server/orvane-server" --port "$3" --threads 32 \
      --database "postgresql:///$1?host=$DIR&user=orvane" >"$DIR/server-$1-$3.log" 2>&1 &
  else
    "$BUILD/server/orvane-server" --port "$3" --threads 32 \
      --database "postgresql:///$1?host=$DIR&user=orvane" >"$DIR/server-$1-$3.log" 2>&1 &
  fi
  SERVERS="$SERVERS $!"
  LAST=$!
  until curl -s "http://127.0.0.1:$3/health" >/dev/null; do sleep 0.1; done
}
# fill NAME: the database of a game with many players, as the servers meet
# it in service: 10,000 players besides the generators' and 100,000 kept
# replies. (On tables as small as the generators' alone, every transaction
# shares index pages with every other, which SERIALIZABLE counts as
# conflicts.)
fill() {
  "$PGBIN/psql" -q -h "$DIR" -U orvane -d "$1" -v ON_ERROR_STOP=1 <<SQL
INSERT INTO players (device_id, token_digest, account, promote_code, coins, diamonds, energy,
    energy_anchor, extra_energy, skill_ready_at, current_level, max_level, current_chapter,
    max_chapter, max_score, win_streak, last_used_props, sign_count, last_sign_day, rank_place,
    rank_change, created_at)
  SELECT 'fill-' || g, md5('token-' || g), 'fill-' || g, 'fill-' || g, g % 5000, 0, 0, 0, 0, 0,
    1, 1, 1, 1, 0, 0, 0, 0, -1, 0, 0, 0
  FROM generate_series(1, 10000) g;
INSERT INTO applied_requests (player_id, request_id, command, body_digest, reply, created_at)
  SELECT 1 + g % 10000, md5('request-' || g), 200, md5('body-' || g), '{}', 0
  FROM generate_series(1, 100000) g;
VACUUM ANALYZE;
CHECKPOINT;
SQL
}
load() {
  pin 4-9 "$BUILD/server/orvane-failover-load" --port "$1" --clients $CLIENTS \
    --seconds "$SECONDS_PER_RUN" --purchases on --request-ids on --verify on --baseline off
}
stop_servers() {
  for pid in $SERVERS; do kill "$pid" 2>/dev/null || true; wait "$pid" 2>/dev/null || true; done
  SERVERS=""
}

# free_port FROM: the first port from FROM on that nothing listens on; the
# search starts at a port picked by the process id, so
# that runs beside other servers on the machine do not meet.
free_port() {
  p=$1
  while ss -Hltn "sport = :$p" 2>/dev/null | grep -q . ||
    curl -s -m 1 "http://127.0.0.1:$p/health" >/dev/null 2>&1; do
    p=$((p + 1))
  done
  echo "$p"
}
P1=$(free_port "${ORVANE_TWO_SERVERS_PORT:-$((20000 + $$ % 10000))}")
P2=$(free_port $((P1 + 1)))

if [ "$PHASES" = all ]; then
echo "== one server, one generator"
"$PGBIN/createdb" -h "$DIR" -U orvane one
server one 0,1 $P1
fill one
load $P1 | tee "$DIR/one.txt"
stop_servers

echo "== two servers, two generators"
"$PGBIN/createdb" -h "$DIR" -U orvane two
server two 0,1 $P1
fill two
server two 2,3 $P2
load $P1,$P2 >"$DIR/two-a.txt" &
A=$!
load $P2,$P1 >"$DIR/two-b.txt"
wait $A
cat "$DIR/two-a.txt" "$DIR/two-b.txt"
stop_servers
fi

echo "== two servers, the first killed halfway"
"$PGBIN/createdb" -h "$DIR" -U orvane killed
server killed 0,1 $P1
FIRST=$LAST
fill killed
server killed 2,3 $P2
load $P1,$P2 >"$DIR/killed-a.txt" &
A=$!
load $P2,$P1 >"$DIR/killed-b.txt" &
B=$!
sleep $((SECONDS_PER_RUN / 2))
kill -KILL "$FIRST"
if curl -s -m 1 http://127.0.0.1:$P1/health >/dev/null; then
  echo "the server on $P1 still answers after SIGKILL" >&2
  exit 1
fi
echo "killed the server on $P1"
wait $A
wait $B
cat "$DIR/killed-a.txt" "$DIR/killed-b.txt"
stop_servers

echo "requests that failed at the database: $(cat "$DIR"/server-*.log | grep -c 'failed(storage)' || true)"
grep -h 'storage failure' "$DIR"/server-*.log | sed 's/^[^ ]* //' | sort | uniq -c | sort -rn | head -5
[ "$PHASES" = all ] || exit 0
rate() { awk '{ for (i = 2; i <= NF; i++) if ($i == "req/s") print $(i - 1) }' "$@"; }
ONE=$(rate "$DIR/one.txt")
TWO=$(rate "$DIR/two-a.txt" "$DIR/two-b.txt" | awk '{ s += $1 } END { print s }')
echo "one server: $ONE req/s; two servers: $TWO req/s; ratio $(echo "$TWO $ONE" | awk '{ printf "%.2f", $1 / $2 }')"
