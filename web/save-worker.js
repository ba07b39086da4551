// The page's writer to persistent storage: files of the game's data folder go into the
// IndexedDB database of the page's IDBFS mount, in the form IDBFS reads back at the next
// start, in one transaction with strict durability. The page waits for the answer (an Int32
// it is sent: 1 when IndexedDB has committed, 2 when it failed), so a save the game reports
// done is on the browser's disk, whatever happens to the tab next.
"use strict";
const store = "FILE_DATA";  // IDBFS's object store, with its 'timestamp' index
const version = 21;         // IDBFS's database version
let opened = null;

function open(name) {
  return new Promise((resolve, reject) => {
    const request = indexedDB.open(name, version);
    request.onupgradeneeded = () => {
      const db = request.result;
      const files = db.objectStoreNames.contains(store)
        ? request.transaction.objectStore(store) : db.createObjectStore(store);
      if (!files.indexNames.contains("timestamp"))
        files.createIndex("timestamp", "timestamp", { unique: false });
    };
    request.onsuccess = () => resolve(request.result);
    request.onerror = () => reject(request.error);
  });
}

onmessage = async (event) => {
  // The first message names the database: opened at once, and the page told when it is, so
  // the game starts only once a save can be answered (an open that waits on the page's own
  // first read of the database would otherwise wait on the thread that waits for the save).
  if (event.data.open) {
    try {
      opened = open(event.data.open);
      await opened;
    } catch (error) {
      console.error("twinslide: cannot open the saved files:", error);
    }
    postMessage("ready");
    return;
  }
  const { name, answer, puts, deletes } = event.data;
  try {
    opened ||= open(name);
    const db = await opened;
    await new Promise((resolve, reject) => {
      const transaction = db.transaction([store], "readwrite", { durability: "strict" });
      const files = transaction.objectStore(store);
      for (const entry of puts) {
        const value = { timestamp: new Date(entry.timestamp), mode: entry.mode };
        if (entry.contents) value.contents = entry.contents;
        files.put(value, entry.path);
      }
      for (const path of deletes) files.delete(path);
      transaction.oncomplete = resolve;
      transaction.onerror = transaction.onabort = () => reject(transaction.error);
    });
    Atomics.store(answer, 0, 1);
  } catch (error) {
    console.error("twinslide: cannot save the files:", error);
    Atomics.store(answer, 0, 2);
  }
};
