#!/bin/sh
# Runs a test program whole, in one process, its cases in an order shuffled by a seed that
# changes with each run and is printed: a case that leans on what another left behind fails
# here, and ORC_SHUFFLE_SEED=N runs that order again.
seed=${ORC_SHUFFLE_SEED:-$(($(date +%s) % 99999 + 1))}
echo "shuffle seed $seed (ORC_SHUFFLE_SEED=$seed repeats this order)"
exec "$@" --gtest_shuffle --gtest_random_seed="$seed"
