# Earn gold in runs, unlock a gold-held look in the shop, use it: the next run's row wears it.
source "$E2E_DIR/lib.sh"
data="$WORK/data"
run --headless --data-dir "$data" --autoplay 3
expect_status 0
run_script $'until Main 10\nstate\nclick MainWindow/btnShop\nframes 30\nclick ShopWindow/Panel/items/#3/btnInfo\nframes 5\nclick ShopWindow/InfoPanel/Button/btnUnlock\nframes 5\nclick ShopWindow/Panel/items/#3\nframes 5\nclick ShopWindow/btnClose\nframes 30\nstate\nclick MainWindow/btnStart\nframes 10\nstate' --data-dir "$data"
expect_status 0
before=$(grep '"cmd":"state"' "$OUT" | sed -n 1p)
after=$(grep '"cmd":"state"' "$OUT" | sed -n 2p)
running=$(grep '"cmd":"state"' "$OUT" | sed -n 3p)
[[ "$before" == *'"inUse":0'* && "$before" == *'{"id":2,"state":"Lock"}'* ]] || fail "look 2 was not locked at first: $before"
[[ "$after" == *'"inUse":2'* && "$after" == *'{"id":2,"state":"InUse"}'* && "$after" != *'{"id":0,"state":"InUse"}'* ]] ||
  fail "look 2 was not unlocked and used, or the old look still shows in use: $after"
[[ "$running" == *'"look":2'* ]] || fail "the next run's row does not wear look 2: $running"
