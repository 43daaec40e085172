"""The scheduler's cost per partition: seconds per task of a job of many
tasks that do nothing, on a local cluster of WORKERS processes over TCP.

Usage: partition_cost.py WORKERS TASKS; prints "seconds_per_task".
"""

import sys
import time

from distributed import Client, LocalCluster


def nothing(k):
    return k


def main():
    workers, tasks = int(sys.argv[1]), int(sys.argv[2])
    with LocalCluster(n_workers=workers, threads_per_worker=1, processes=True, dashboard_address=None) as cluster, \
            Client(cluster) as client:
        client.gather(client.map(nothing, range(100), key=[f"warm-{k}" for k in range(100)]))
        start = time.perf_counter()
        client.gather(client.map(nothing, range(tasks)))
        print(f"{(time.perf_counter() - start) / tasks:.6f}")


if __name__ == "__main__":
    main()
