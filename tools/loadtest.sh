#!/usr/bin/env bash
# Load figures for the leaderboard service on this machine, both storages: the service runs
# as its own process on 4 cores (taskset), the simulated players on others, all on loopback.
# PostgreSQL gets a throwaway cluster (as the postgres user when run as root), stopped and
# deleted at the end. Usage: tools/loadtest.sh [REQUESTS] [CONNECTIONS] [RATE [HOLD]]
# With RATE the load is an open loop at RATE requests a second (latency from each request's due
# time); with HOLD, another client keeps HOLD idle or trickling connections open meanwhile.
set -euo pipefail
cd "$(dirname "$0")/.."
requests=${1:-300000}
connections=${2:-8}
rate=${3:-}
hold=${4:-}
per_address=$((connections * 2 > 16 ? connections * 2 : 16))
bin=build
pgbin=${RIMRIDER_PG_BIN:-/usr/lib/postgresql/15/bin}
cores=$(nproc)
server_cpus=0-3
client_cpus=4-$((cores > 12 ? 11 : cores - 1))
db_cpus=$((cores > 12 ? 12 : 0))-$((cores - 1))
cmake --build "$bin" --target rimrider-leaderboard rimrider_loadtest >&2
tmp=$(mktemp -d /tmp/rimrider-load-XXXXXX)
server=""
as=""
cleanup() {
  [ -n "$server" ] && kill "$server" 2>/dev/null && wait "$server" 2>/dev/null || true
  if [ -f "$tmp/pg/PG_VERSION" ]; then $as "$pgbin/pg_ctl" -D "$tmp/pg" -m fast stop >/dev/null 2>&1 || true; fi
  rm -rf "$tmp"
}
trap cleanup EXIT
free_port() { python3 -c 'import socket; s=socket.socket(); s.bind(("127.0.0.1",0)); print(s.getsockname()[1])'; }

run() {  # storage arguments...
  local port; port=$(free_port)
  taskset -c "$server_cpus" "$bin/rimrider-leaderboard" "$@" --port "$port" --threads 64 --per-address "$per_address" --no-rate-limits --quiet >"$tmp/server.log" 2>&1 &
  server=$!
  for _ in $(seq 100); do (exec 3<>"/dev/tcp/127.0.0.1/$port") 2>/dev/null && break; sleep 0.05; done
  taskset -c "$client_cpus" "$bin/rimrider_loadtest" --port "$port" --prefill --players 2000 --levels 4 \
    --connections "$connections" --requests "$requests" --time-limit 60 ${rate:+--rate "$rate"} ${hold:+--hold "$hold"}
  kill "$server"; wait "$server" 2>/dev/null || true; server=""
}

echo "== SQLite (service on cpus $server_cpus, players on $client_cpus)"
run --db "$tmp/scores.db"

as=""
if [ ! -x "$pgbin/initdb" ]; then echo "== PostgreSQL: no binaries in $pgbin, skipped"; exit 0; fi
if [ "$(id -u)" -eq 0 ]; then chown postgres "$tmp"; as="runuser -u postgres --"; fi
pgport=$(free_port)
$as "$pgbin/initdb" -D "$tmp/pg" -U rimrider --auth=trust >/dev/null
taskset -c "$db_cpus" $as "$pgbin/pg_ctl" -D "$tmp/pg" -w -l "$tmp/pg.log" \
  -o "-c listen_addresses=127.0.0.1 -p $pgport -k $tmp -c max_connections=200" start >/dev/null
echo "== PostgreSQL (database on cpus $db_cpus, durable commits)"
run --postgres "host=127.0.0.1 port=$pgport user=rimrider dbname=postgres"
