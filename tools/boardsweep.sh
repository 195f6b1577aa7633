#!/usr/bin/env bash
# The rank index at scale: one level's board filled in bulk from 10,000 to 10,000,000 rows,
# and at each size the figures of the service with --redis: "rows around a player" p99 at a
# fixed rate, top eight p99 at that rate, the rows-around throughput of a closed loop, and
# submissions per second; for comparison, rows around from PostgreSQL alone (a second service
# without --redis, a short closed loop). Each process is pinned to its own cores (taskset) and
# the CPU time each spent in every phase is printed, so the figures can be mapped to another
# machine. Throwaway PostgreSQL and Redis, loopback only, every phase bounded in requests and
# time. Usage: tools/boardsweep.sh [SIZES...] (default 10000 100000 1000000 10000000)
set -euo pipefail
cd "$(dirname "$0")/.."
sizes=("$@")
[ ${#sizes[@]} -eq 0 ] && sizes=(10000 100000 1000000 10000000)
bin=build
pgbin=${RIMRIDER_PG_BIN:-/usr/lib/postgresql/15/bin}
rate=${RATE:-5000}
level=1000
redis_cpus=${REDIS_CPUS:-0}
db_cpus=${DB_CPUS:-1-4}
server_cpus=${SERVER_CPUS:-5-8}
client_cpus=${CLIENT_CPUS:-9-12}
cmake --build "$bin" -j6 --target rimrider-leaderboard rimrider_loadtest >&2
tmp=$(mktemp -d /tmp/rimrider-sweep-XXXXXX)
pids=()
as=""
cleanup() {
  for p in "${pids[@]}"; do kill "$p" 2>/dev/null && wait "$p" 2>/dev/null || true; done
  [ -f "$tmp/redis.pid" ] && kill "$(cat "$tmp/redis.pid")" 2>/dev/null || true
  if [ -f "$tmp/pg/PG_VERSION" ]; then $as "$pgbin/pg_ctl" -D "$tmp/pg" -m fast stop >/dev/null 2>&1 || true; fi
  rm -rf "$tmp"
}
trap cleanup EXIT
free_port() { python3 -c 'import socket; s=socket.socket(); s.bind(("127.0.0.1",0)); print(s.getsockname()[1])'; }
wait_port() { for _ in $(seq 200); do (exec 3<>"/dev/tcp/127.0.0.1/$1") 2>/dev/null && return 0; sleep 0.05; done; return 1; }
hz=$(getconf CLK_TCK)
# CPU seconds used so far by the processes given and their children.
cpu() { local t=0 p; for p in "$@" $(for q in "$@"; do pgrep -P "$q" || true; done); do
  [ -r "/proc/$p/stat" ] && t=$((t + $(awk '{print $14 + $15}' "/proc/$p/stat"))); done; echo "$t"; }

# PostgreSQL and Redis.
if [ "$(id -u)" -eq 0 ]; then chown postgres "$tmp"; as="runuser -u postgres --"; fi
pgport=$(free_port)
$as "$pgbin/initdb" -D "$tmp/pg" -U rimrider --auth=trust >/dev/null
taskset -c "$db_cpus" $as "$pgbin/pg_ctl" -D "$tmp/pg" -w -l "$tmp/pg.log" \
  -o "-c listen_addresses=127.0.0.1 -p $pgport -k $tmp -c max_connections=300 -c shared_buffers=1GB -c max_wal_size=8GB" start >/dev/null
pg="host=127.0.0.1 port=$pgport user=rimrider dbname=postgres"
postmaster=$(head -1 "$tmp/pg/postmaster.pid")
redisport=$(free_port)
taskset -c "$redis_cpus" redis-server --port "$redisport" --bind 127.0.0.1 --save '' --appendonly no --dir "$tmp" \
  --daemonize yes --pidfile "$tmp/redis.pid" --logfile "$tmp/redis.log"
wait_port "$redisport"
redispid=$(cat "$tmp/redis.pid")
redis="redis://127.0.0.1:$redisport"

# The services: one with the index, one on PostgreSQL alone (created the schema first).
serve() {  # port, extra arguments
  local port=$1; shift
  taskset -c "$server_cpus" "$bin/rimrider-leaderboard" --postgres "$pg" "$@" --port "$port" --threads 64 \
    --per-address 128 --no-rate-limits --quiet >>"$tmp/server.log" 2>&1 &
  pids+=($!)
  wait_port "$port"
}
port=$(free_port); serve "$port" --redis "$redis"; indexed=${pids[-1]}
pgonly_port=$(free_port); serve "$pgonly_port"; pgonly=${pids[-1]}

echo "cores: redis $redis_cpus, postgresql $db_cpus, service $server_cpus, load generator $client_cpus ($(nproc) on this machine; load average $(cut -d' ' -f1 /proc/loadavg) at the start)"

phase() {  # name, port, service pid, loadtest arguments...
  local name=$1 p=$2 spid=$3; shift 3
  local r0 d0 s0 t0 r1 d1 s1 t1 out
  r0=$(cpu "$redispid"); d0=$(cpu "$postmaster"); s0=$(cpu "$spid"); t0=$(date +%s.%N)
  out=$(taskset -c "$client_cpus" "$bin/rimrider_loadtest" --port "$p" --prefilled --players "$n" --levels 1 \
    --level-base "$level" "$@")
  r1=$(cpu "$redispid"); d1=$(cpu "$postmaster"); s1=$(cpu "$spid"); t1=$(date +%s.%N)
  local secs; secs=$(echo "$t1 - $t0" | bc -l)
  local line; line=$(echo "$out" | grep -E '^(reads|submissions) ' | awk -v k="$name" '$2 != "0:" {print}')
  printf '  %-14s %s\n' "$name" "$(echo "$line" | sed 's/  */ /g')"
  printf '  %-14s cpu cores busy: redis %.2f, postgresql %.2f, service %.2f, %s\n' "" \
    "$(echo "($r1 - $r0) / $hz / $secs" | bc -l)" "$(echo "($d1 - $d0) / $hz / $secs" | bc -l)" \
    "$(echo "($s1 - $s0) / $hz / $secs" | bc -l)" "$(echo "$out" | grep '^cpu' | sed 's/.*(\(.*\) cores busy)/load generator \1/')"
  echo "$out" | grep -q '^failures *0$' || echo "$out" | grep '^failures' | sed 's/^/  /'
}

filled=0
for n in "${sizes[@]}"; do
  t0=$(date +%s.%N)
  psql -q "$pg" -v ON_ERROR_STOP=1 -c "INSERT INTO scores(level, user_id, username, time_ms, seq)
    SELECT $level, g, 'p' || g, 6000 + (hashint4(g) & 2147483647) % 594000, nextval('scores_seq')
    FROM generate_series($((filled + 1)), $n) g" -c "ANALYZE scores"
  t1=$(date +%s.%N)
  "$bin/rimrider-leaderboard" reindex --postgres "$pg" --redis "$redis" >/dev/null
  t2=$(date +%s.%N)
  sleep 2  # the running service takes the rebuilt index at its next upkeep round (each second)
  printf '== %d rows: PostgreSQL filled in %.1f s, index rebuilt from it in %.1f s (%.0f rows/s), redis memory %s\n' \
    "$n" "$(echo "$t1 - $t0" | bc -l)" "$(echo "$t2 - $t1" | bc -l)" "$(echo "$n / ($t2 - $t1)" | bc -l)" \
    "$(redis-cli -p "$redisport" info memory | grep '^used_memory_human' | cut -d: -f2 | tr -d '\r')"
  filled=$n
  phase "around@$rate" "$port" "$indexed" --only around --rate "$rate" --connections 32 --requests $((rate * 10)) --time-limit 15
  phase "top8@$rate" "$port" "$indexed" --only top8 --rate "$rate" --connections 32 --requests $((rate * 10)) --time-limit 15
  phase "around max" "$port" "$indexed" --only around --connections 32 --requests 200000 --time-limit 10
  phase "submit max" "$port" "$indexed" --only submit --connections 32 --requests 100000 --time-limit 10
  phase "around pg" "$pgonly_port" "$pgonly" --only around --connections 4 --requests 20000 --time-limit 10
done
