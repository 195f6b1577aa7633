#!/usr/bin/env bash
# Verification throughput: a genuine win of level 1 recorded by the game (headless, from its
# kept plan) is submitted COUNT times through POST /api/SubmitReplay to a service over a
# throwaway PostgreSQL, then 1 and then 2 rimrider-verify processes (each on a core of its own)
# verify the queue; prints the replays verified per second and checks that no job was taken
# twice. Loopback only, bounded in count. Usage: tools/verify_throughput.sh [COUNT] (default 100)
set -euo pipefail
cd "$(dirname "$0")/.."
count=${1:-100}
bin=build
pgbin=${RIMRIDER_PG_BIN:-/usr/lib/postgresql/15/bin}
db_cpus=${DB_CPUS:-1-2}
server_cpus=${SERVER_CPUS:-5-6}
verify_cpus=(${VERIFY_CPUS:-3 4})
cmake --build "$bin" -j4 --target rimrider rimrider-leaderboard rimrider-verify >&2
tmp=$(mktemp -d /tmp/rimrider-verify-XXXXXX)
pids=()
as=""
cleanup() {
  for p in "${pids[@]}"; do kill "$p" 2>/dev/null && wait "$p" 2>/dev/null || true; done
  if [ -f "$tmp/pg/PG_VERSION" ]; then $as "$pgbin/pg_ctl" -D "$tmp/pg" -m fast stop >/dev/null 2>&1 || true; fi
  rm -rf "$tmp"
}
trap cleanup EXIT
free_port() { python3 -c 'import socket; s=socket.socket(); s.bind(("127.0.0.1",0)); print(s.getsockname()[1])'; }
wait_port() { for _ in $(seq 200); do (exec 3<>"/dev/tcp/127.0.0.1/$1") 2>/dev/null && return 0; sleep 0.05; done; return 1; }

if [ "$(id -u)" -eq 0 ]; then chown postgres "$tmp"; as="runuser -u postgres --"; fi
pgport=$(free_port)
$as "$pgbin/initdb" --no-sync -D "$tmp/pg" -U rimrider --auth=trust >/dev/null
taskset -c "$db_cpus" $as "$pgbin/pg_ctl" -D "$tmp/pg" -w -l "$tmp/pg.log" \
  -o "-c listen_addresses=127.0.0.1 -p $pgport -k $tmp -c fsync=off" start >/dev/null
pg="host=127.0.0.1 port=$pgport user=rimrider dbname=postgres"
port=$(free_port)
taskset -c "$server_cpus" "$bin/rimrider-leaderboard" --postgres "$pg" --port "$port" --no-rate-limits --quiet \
  --verified-only >"$tmp/server.log" 2>&1 &
pids+=($!)
wait_port "$port"

mkdir "$tmp/game"
result=$("$bin/rimrider" --headless --level 1 --input tests/data/plans/level_1.txt --record "$tmp/win.txt" \
  --data-dir "$tmp/game" --config-dir "$tmp/game" | grep '^level 1: ')
echo "recorded: $result ($(grep -c '^event' "$tmp/win.txt") events, $(sed -n 's/^frames //p' "$tmp/win.txt") frames)"
ms=$(python3 -c "import struct,math,sys; f=struct.unpack('f',struct.pack('f',float(sys.argv[1])))[0]; print(math.trunc(f*1000))" \
  "$(echo "$result" | sed 's/.*won in \([0-9.]*\) s/\1/')")

submit() {  # first user id, how many
  python3 - "$port" "$tmp/win.txt" "$ms" "$1" "$2" <<'PY'
import json, sys, urllib.request
port, path, ms, first, n = sys.argv[1], sys.argv[2], int(sys.argv[3]), int(sys.argv[4]), int(sys.argv[5])
rec = open(path).read()
for u in range(first, first + n):
    body = json.dumps({"UserId": u, "Username": "p%d" % u, "IngameTime": ms, "PartitionKey": 1,
                       "Version": "0.1.0", "Recording": rec}).encode()
    req = urllib.request.Request("http://127.0.0.1:%s/api/SubmitReplay" % port, data=body, headers={
        "Content-Type": "application/json", "Authorization": "Bearer throughput-secret-%06d" % u})
    urllib.request.urlopen(req, timeout=10).read()
PY
}

run() {  # verifiers
  local n=$1 start end i
  submit $((next)) $((count * n)); next=$((next + count * n))
  start=$(date +%s.%N)
  for ((i = 0; i < n; i++)); do
    taskset -c "${verify_cpus[$i]}" "$bin/rimrider-verify" --postgres "$pg" --once >"$tmp/v$i.log" &
  done
  wait $(jobs -p | grep -v -x "${pids[0]}" || true) 2>/dev/null || true
  end=$(date +%s.%N)
  local proven twice
  proven=$(cat "$tmp"/v*.log | grep -c ': proven ' || true)
  twice=$(cat "$tmp"/v*.log | grep -o 'job [0-9]* ' | sort | uniq -d | wc -l)
  python3 -c "import sys; n,v,p,t,a,b=map(float,sys.argv[1:7]); print('%d verifier(s) on cores %s: %d of %d replays proven in %.2f s, %.1f replays/s (%.1f per core), %d jobs taken twice' % (v, sys.argv[7], p, n, b-a, n/(b-a), n/(b-a)/v, t))" \
    $((count * n)) "$n" "$proven" "$twice" "$start" "$end" "${verify_cpus[*]:0:$n}"
  rm -f "$tmp"/v*.log
}
next=1
echo "cores: postgresql $db_cpus, service $server_cpus, verifiers ${verify_cpus[*]} ($(nproc) on this machine; load average $(cut -d' ' -f1 /proc/loadavg))"
run 1
run 2
