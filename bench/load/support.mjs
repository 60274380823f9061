// What the load benchmarks share: the phones' worker threads (phone_worker.mjs), asked by id, the
// seeded menu and the figures' percentiles.
import { Worker } from 'node:worker_threads';

export function percentile(sorted, p) {
  return sorted[Math.min(sorted.length - 1, Math.floor((p / 100) * sorted.length))];
}

// `categories` × `perCategory` dishes, "Dish 0" onwards, for the seed file.
export function seedDishes(categories, perCategory) {
  const dishes = [];
  for (let c = 0; c < categories; ++c)
    for (let d = 0; d < perCategory; ++d) {
      const n = c * perCategory + d;
      dishes.push({
        category: { en: `Category ${c}`, mn: `Ангилал ${c}` },
        name: { en: `Dish ${n}`, mn: `Хоол ${n}` },
        description: { en: 'Slow-cooked with herbs and a side of rice', mn: 'Ногоотой удаан чанасан, будаатай' },
        price: 9000 + 250 * (n % 20),
      });
    }
  return dishes;
}

export const sleep = (ms) => new Promise((resolve) => setTimeout(resolve, ms));

// A worker thread with request and answer by id; `workerData` is phone_worker.mjs's.
export class Thread {
  constructor(workerData) {
    this.worker = new Worker(new URL('./phone_worker.mjs', import.meta.url), { workerData });
    this.waiting = new Map();
    this.next = 0;
    this.worker.on('message', ({ id, error, ...answer }) => {
      const { resolve, reject } = this.waiting.get(id);
      this.waiting.delete(id);
      if (error) reject(new Error(error));
      else resolve(answer);
    });
    this.worker.on('error', (error) => {
      for (const { reject } of this.waiting.values()) reject(error);
      this.waiting.clear();
    });
  }

  ask(type, args = {}) {
    const id = this.next++;
    return new Promise((resolve, reject) => {
      this.waiting.set(id, { resolve, reject });
      this.worker.postMessage({ id, type, ...args });
    });
  }
}
